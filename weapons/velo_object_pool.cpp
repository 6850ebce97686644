/*
 * Fills a list of ready-made objects for each registry entry and lends them out by entry index.
 * onCreate publishes the instance and builds the entries, and onStart makes their hidden copies;
 * until then SpawnPooledObj returns null. Spawning moves nextActive round the list, while hiding a
 * copy leaves that position alone, so a returned copy waits for its turn. A copy found destroyed
 * when its turn comes is replaced in its slot.
 */
#include "weapons/velo_object_pool.h"

#include <algorithm>
#include <cstddef>

#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/player_walker.h"

ENGINE_REGISTER_COMPONENT(VeloObjectPool);

engine::ProcessStatic<engine::Ref<VeloObjectPool>> VeloObjectPool::instance;

void VeloObjectPool::RegistryEntry::describe(engine::RecordBuilder<RegistryEntry>& r) {
    r.field("prefab", &RegistryEntry::prefab)
        .field("poolSize", &RegistryEntry::poolSize)
        .field("ignorePlayerCollision", &RegistryEntry::ignorePlayerCollision);
}

void VeloObjectPool::describe(engine::TypeBuilder<VeloObjectPool>& t) {
    // The data name objRegistry fills the private registry_, not the public member of that name.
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
    if (!FPSWalkerCapsule)
        if (FPSRigidBodyWalker* walker = mainCameraWalker()) FPSWalkerCapsule = walker->object().getComponent<engine::Collider>();
    for (MultiDimensionalPool& e : objRegistry) {
        if (!e.prefab) continue;
        // A negative size cast to size_t would ask for a huge reservation.
        e.pooledObjs.reserve(static_cast<std::size_t>(std::max(e.poolSize, 0)));
        for (int i = 0; i < e.poolSize; ++i) {
            engine::Object* copy = makeCopy(e);
            // A template that fails once is given up, so an entry can hold fewer copies than
            // poolSize.
            if (!copy) break;
            e.pooledObjs.emplace_back(copy);
        }
    }
}

engine::Object* VeloObjectPool::makeCopy(const MultiDimensionalPool& e) {
    engine::Object* copy = engine::spawn(e.prefab, myTransform->position(), myTransform->rotation(), myTransform);
    if (!copy) return nullptr;
    // Set for each copy as it is made, so a replacement made during play ignores the player as
    // well.
    if (e.ignorePlayerCollision && FPSWalkerCapsule)
        if (auto* collider = copy->getComponent<engine::Collider>())
            engine::Physics::ignoreCollision(*collider, *FPSWalkerCapsule);
    copy->setActive(false);
    return copy;
}

MultiDimensionalPool* VeloObjectPool::entry(int objRegIndex) {
    if (objRegIndex < 0 || static_cast<std::size_t>(objRegIndex) >= objRegistry.size()) return nullptr;
    return &objRegistry[static_cast<std::size_t>(objRegIndex)];
}

engine::Object* VeloObjectPool::SpawnPooledObj(int objRegIndex, engine::Vector3 spawnPosition,
                                               engine::Quaternion spawnRotation) {
    MultiDimensionalPool* e = entry(objRegIndex);
    if (!e || e->pooledObjs.empty()) return nullptr;
    const int count = static_cast<int>(e->pooledObjs.size());
    engine::Ref<engine::Object>& slot = e->pooledObjs[static_cast<std::size_t>(e->nextActive)];
    // With three copies the slots go 0, 1, 2, 0, whether or not the copy in slot 0 was returned.
    // Moving on before the check below keeps a failed replacement from blocking the next call.
    e->nextActive = e->nextActive + 1 < count ? e->nextActive + 1 : 0;
    if (!slot || slot->destroyPending()) {
        // Something that held the copy was removed without handing it back first.
        slot = makeCopy(*e);
        engine::log::warning("pool entry ", objRegIndex, " (", e->prefab.path, ") lost a copy; made a new one");
        if (!slot) return nullptr;
    }
    engine::Object* obj = slot.get();
    obj->setActive(true);
    obj->transform().setPositionAndRotation(spawnPosition, spawnRotation);
    return obj;
}

engine::Object* VeloObjectPool::RecyclePooledObj(int objRegIndex, engine::Object* obj) {
    MultiDimensionalPool* e = entry(objRegIndex);
    if (!e || !obj) return nullptr;
    auto mine = [obj](const engine::Ref<engine::Object>& copy) { return copy.get() == obj; };
    // An object from another entry or from outside the pool must not be pulled under it.
    if (std::none_of(e->pooledObjs.begin(), e->pooledObjs.end(), mine)) return nullptr;
    hide(*obj);
    return obj;
}

void VeloObjectPool::ReleaseStuckCopies(engine::Object& carrier) {
    VeloObjectPool* pool = instance.get().get();
    if (!pool) return;
    const engine::Transform& below = carrier.transform();
    for (MultiDimensionalPool& e : pool->objRegistry)
        for (const engine::Ref<engine::Object>& copy : e.pooledObjs) {
            const engine::Transform* parent = copy ? copy->transform().parent() : nullptr;
            // The test starts at the copy's parent, so a carrier that is itself a pooled copy is
            // not hidden along with what sticks to it.
            if (parent && parent->isChildOf(below)) pool->hide(*copy);
        }
}

void VeloObjectPool::hide(engine::Object& copy) {
    copy.transform().setParent(myTransform);
    copy.setActive(false);
}
