/*
 * Copies the scene's entries into run-time ones at creation, fills them with hidden copies of
 * their templates at start, and lends those out by entry index. Spawning hands back the copy at
 * nextActive and moves that on, whether or not the copy is still in use; recycling hides a copy
 * under the pool but leaves the rotation alone. Other code finds the pool through instance, set in
 * onCreate.
 */
#include "weapons/velo_object_pool.h"

#include <algorithm>
#include <cstddef>

#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

ENGINE_REGISTER_COMPONENT(VeloObjectPool);

engine::ProcessStatic<engine::Ref<VeloObjectPool>> VeloObjectPool::instance;

void VeloObjectPool::RegistryEntry::describe(engine::RecordBuilder<RegistryEntry>& r) {
    r.field("prefab", &RegistryEntry::prefab)
        .field("poolSize", &RegistryEntry::poolSize)
        .field("ignorePlayerCollision", &RegistryEntry::ignorePlayerCollision);
}

void VeloObjectPool::describe(engine::TypeBuilder<VeloObjectPool>& t) {
    t.field("objRegistry", &VeloObjectPool::registry_);
}

void VeloObjectPool::onCreate() {
    instance = this;
    for (const RegistryEntry& r : registry_) {
        MultiDimensionalPool& e = objRegistry.emplace_back();
        e.prefab = r.prefab;
        e.poolSize = r.poolSize;
        e.ignorePlayerCollision = r.ignorePlayerCollision;
    }
}

void VeloObjectPool::onStart() {
    myTransform = &transform();
    // An entry without a template keeps its slot, empty, so the indices after it do not shift.
    for (MultiDimensionalPool& e : objRegistry)
        if (e.prefab) makeCopies(e);
}

void VeloObjectPool::makeCopies(MultiDimensionalPool& e) {
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    e.pooledObjs.reserve(e.pooledObjs.size() + static_cast<std::size_t>(std::max(e.poolSize, 0)));
    for (int i = 0; i < e.poolSize; ++i) {
        engine::Object* copy = engine::spawn(e.prefab, myTransform->position(), myTransform->rotation(), myTransform);
        if (!copy) return;
        if (e.ignorePlayerCollision && FPSWalkerCapsule)
            if (auto* collider = copy->getComponent<engine::Collider>())
                engine::Physics::ignoreCollision(*collider, *FPSWalkerCapsule);
        copy->setActive(false);
        e.pooledObjs.emplace_back(copy);
    }
}

MultiDimensionalPool* VeloObjectPool::entry(int objRegIndex) {
    if (objRegIndex < 0 || static_cast<std::size_t>(objRegIndex) >= objRegistry.size()) return nullptr;
    return &objRegistry[static_cast<std::size_t>(objRegIndex)];
}

engine::Object* VeloObjectPool::SpawnPooledObj(int objRegIndex, engine::Vector3 spawnPosition,
                                               engine::Quaternion spawnRotation) {
    MultiDimensionalPool* e = entry(objRegIndex);
    if (!e || e->pooledObjs.empty()) return nullptr;
    // This counts the copies really made, which can be fewer than poolSize when a spawn failed.
    // With 3 copies nextActive runs 0, 1, 2, 0.
    const int count = static_cast<int>(e->pooledObjs.size());
    engine::Object* obj = e->pooledObjs[static_cast<std::size_t>(e->nextActive)];
    e->nextActive = e->nextActive + 1 < count ? e->nextActive + 1 : 0;
    if (!obj) return nullptr;  // destroyed with something it was stuck to
    obj->setActive(true);
    obj->transform().setPositionAndRotation(spawnPosition, spawnRotation);
    return obj;
}

engine::Object* VeloObjectPool::RecyclePooledObj(int objRegIndex, engine::Object* obj) {
    MultiDimensionalPool* e = entry(objRegIndex);
    if (!e || !obj) return nullptr;
    auto mine = [obj](const engine::Ref<engine::Object>& copy) { return copy.get() == obj; };
    if (std::none_of(e->pooledObjs.begin(), e->pooledObjs.end(), mine)) return nullptr;
    // A copy may have been attached elsewhere since its spawn; back under the pool it no longer
    // depends on that parent.
    obj->transform().setParent(myTransform);
    obj->setActive(false);
    return obj;
}
