// Bullet marks: a pooled holder stuck to what was hit, with its decal laid on the surface.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "state/layers.h"
#include "weapons/fade_out_decals.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_effects.h"

using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kOffSurface = 0.025f;  // keeps the decal clear of the surface it lies on
constexpr int kMeleeTurn = 70;
constexpr int kGunTurn = 50;
constexpr float kGunStretch = 0.25f;
// A model built at a huge scale: its marks would come out huge.
constexpr std::string_view kTowerName = "Tower";
constexpr float kTowerHolderScale = 0.005f;
constexpr float kTowerDecalScale = 0.5f;

bool takesMarks(const engine::Object& target) {
    if (target.layer() == layer::ViewModel || target.layer() == layer::Characters) return false;
    for (std::string_view tag : {"NoHitMark", "PickUp", "Flesh", "Usable", "Water"})
        if (target.compareTag(tag)) return false;
    return true;
}

Vector3 reciprocal(Vector3 s) { return {1 / s.x, 1 / s.y, 1 / s.z}; }

// The holder's local scale under `parent` that undoes a stretch of the parent or, failing that, of its parent.
Vector3 unstretched(const Transform& parent) {
    const Transform* grandparent = parent.parent();
    if (parent.localScale() != Vector3::one() || !grandparent) return reciprocal(parent.localScale());
    if (grandparent->localScale() != Vector3::one()) return reciprocal(grandparent->localScale());
    return Vector3::one();
}

}  // namespace

void WeaponEffects::BulletMarks(const engine::RaycastHit& hit, bool meleeAttack) {
    if (!hit.collider) return;
    engine::Object& target = hit.collider->object();
    const Surface& surface = surfaceOf(target);
    const std::vector<int>& marks = this->*(meleeAttack ? surface.meleeMarks : surface.gunMarks);
    if (marks.empty()) return;
    markObjID = marks[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(marks.size())))];
    if (!takesMarks(target)) return;

    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    engine::Object* holderObj =
        pool ? pool->SpawnPooledObj(markObjID, hit.point + hit.normal * kOffSurface, engine::Quaternion::identity())
             : nullptr;
    if (!holderObj || holderObj->transform().childCount() == 0) return;
    Transform& holder = holderObj->transform();
    Transform& decal = *holder.child(0);
    auto* fade = decal.object().getComponent<FadeOutDecals>();
    if (fade) fade->InitializeDecal();

    // Laid on the surface while free of the holder, so the holder's new parent cannot skew it.
    decal.setParent(nullptr);
    decal.setRotation(engine::Quaternion::fromToRotation(Vector3::up(), hit.normal));
    const Vector3 decalScale = fade ? fade->markScale : decal.localScale();

    Transform& surfaceNode = target.transform();
    holder.setParent(&surfaceNode);
    holder.setLocalScale(Vector3::one());
    holder.setRotation(surfaceNode.rotation());
    holder.setLocalScale(unstretched(surfaceNode));

    decal.setParent(&holder);
    decal.setAsFirstSibling();
    decal.setLocalScale(decalScale);
    if (meleeAttack) {
        decal.rotateAround(hit.point, hit.normal, static_cast<float>(engine::Random::range(-kMeleeTurn, kMeleeTurn)));
    } else {
        const float r = engine::Random::range(-kGunStretch, kGunStretch);
        decal.setLocalScale(decal.localScale() + Vector3{r, 0, r});
        decal.rotateAround(hit.point, hit.normal, static_cast<float>(engine::Random::range(-kGunTurn, kGunTurn)));
    }

    if (target.name() == kTowerName) {
        holder.setLocalScale(Vector3::one() * kTowerHolderScale);
        decal.setLocalScale(Vector3::one() * kTowerDecalScale);
    }
}
