/*
 * Flies a pooled arrow through one shot at a time. InitializeProjectile puts it in its flying
 * state; onUpdate then casts a short ray ahead each frame until HitTarget accepts something, fixes
 * the arrow there and deals the damage. From then on hit stays true and onUpdate only waits,
 * either for waitDuration to run out, which sends the arrow back to the pool, or for the struck
 * collider to be disabled, which drops it through Release. InitializeProjectile has to run before
 * each reuse, as it clears the flags and restores the box and body settings that the last hit
 * changed.
 */
#include "weapons/arrow_object.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/ammo_pickup.h"
#include "weapons/player_hits.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_effects.h"

ENGINE_REGISTER_COMPONENT(ArrowObject);

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kSeatDepth = 0.15f;  // how far into the limb a stuck arrow sits
}  // namespace

void ArrowObject::describe(engine::TypeBuilder<ArrowObject>& t) {
    using A = ArrowObject;
    t.field("damage", &A::damage)
        .field("damageAdd", &A::damageAdd)
        .field("force", &A::force)
        .field("waitDuration", &A::waitDuration)
        .field("hitCheckDist", &A::hitCheckDist)
        .field("rayMask", &A::rayMask)
        .field("scale", &A::scale)
        .field("initialColSize", &A::initialColSize);
}

void ArrowObject::onCreate() {
    myRigidbody = object().getComponent<engine::Rigidbody>();
    myBoxCol = object().getComponent<engine::BoxCollider>();
    myMeshRenderer = object().getComponentInChildren<engine::MeshRenderer>(true);
    AmmoPickupComponent = object().getComponent<AmmoPickup>();
    // Read once here. While it is empty, HitTarget skips both the test for the player's capsule
    // and the impact effects.
    FPSPlayerComponent = FPSPlayer::Instance_.get();
}

void ArrowObject::InitializeProjectile() {
    hit = falling = false;
    if (AmmoPickupComponent) AmmoPickupComponent->setEnabled(false);
    if (myMeshRenderer) myMeshRenderer->setEnabled(false);
    if (myBoxCol) {
        myBoxCol->setSize(initialColSize);
        myBoxCol->setIsTrigger(true);
    }
    if (myRigidbody) {
        myRigidbody->setIsKinematic(false);
        myRigidbody->setInterpolate(true);
    }
    startTime = Time::time();
    object().setTag("Untagged");
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    // This also takes the arrow out from under an anchor left by its last hit, which must happen
    // before that anchor is destroyed below, since children go with their parent. The scale
    // follows because it is relative to the new parent.
    transform().setParent(pool ? &pool->transform() : nullptr);
    transform().setLocalScale(scale);
    if (emptyObject) {
        object().world().destroy(*emptyObject);
        emptyObject = nullptr;
    }
}

void ArrowObject::onUpdate() {
    if (myMeshRenderer && !myMeshRenderer->enabled() && Time::time() > startTime + visibleDelay && !hit)
        myMeshRenderer->setEnabled(true);
    if (!hit) {
        engine::RaycastHit ahead;
        // The reach grows with velFactor: 0.4 at 0, but 0.4 * (1 + 3) = 1.6 at 1. If it were
        // shorter than one frame's travel, the arrow could step over a thin target.
        if (engine::Physics::raycast(transform().position(), transform().forward(), ahead,
                                     hitCheckDist * (1 + 3 * velFactor), rayMask, engine::QueryTriggers::Ignore))
            HitTarget(ahead);
        // HitTarget may just have fixed the arrow in place, so hit is tested again. Below a speed
        // of 0.01 the velocity gives no usable direction and the last one is kept.
        if (!hit && !falling && myRigidbody && myRigidbody->velocity().magnitude() > 0.01f)
            transform().setForward(myRigidbody->velocity());
        return;
    }
    if (Time::time() > hitTime + waitDuration) {
        returnToPool();
        return;
    }
    // The thing it stuck in no longer has a working collider, so the arrow lets go. Testing
    // falling keeps Release from running again every frame.
    if (hitCol && !hitCol->enabled() && !falling) Release();
}

void ArrowObject::HitTarget(const engine::RaycastHit& target) {
    engine::Collider* collider = target.collider;
    if (hit || !collider) return;
    // Returning here leaves hit false, so the arrow flies on past the player's own capsule, and
    // past other arrows by the next test.
    if (FPSPlayerComponent && collider == FPSPlayerComponent->object().getComponent<engine::CapsuleCollider>()) return;
    if (collider->object().getComponent<ArrowObject>()) return;
    hitCol = collider;
    if (myRigidbody) {
        myRigidbody->setIsKinematic(true);
        myRigidbody->setInterpolate(false);
    }
    object().setTag("Usable");
    // Twice as thick while it can be picked up: 0.05 becomes 0.1 and the length stays 0.8. Working
    // from initialColSize rather than the present size keeps repeated use from doubling it again.
    if (myBoxCol) myBoxCol->setSize({initialColSize.x * 2, initialColSize.y * 2, initialColSize.z});
    if (AmmoPickupComponent) AmmoPickupComponent->setEnabled(true);
    transform().setPosition(target.point);

    if (engine::Rigidbody* body = collider->attachedRigidbody()) {
        body->addForce(transform().forward() * force, engine::ForceMode::Impulse);
        // A body may move: an anchor at the hit keeps the arrow riding with it.
        engine::Object& anchor = object().world().createObject("Arrow Anchor");
        anchor.transform().setPositionAndRotation(target.point, collider->transform().rotation());
        anchor.transform().setParent(&collider->transform());
        transform().setParent(&anchor.transform());
        // The anchor outlasts the arrow's stay by a second. With waitDuration at 30 the arrow is
        // due to leave at 30 and the anchor goes at 31, so it does not take the arrow with it.
        object().world().destroy(anchor, waitDuration + 1);
        emptyObject = &anchor;
    }
    damageTarget(*collider);
    if (collider->object().layer() == layer::Characters) {
        // The depth is measured from the part's own origin towards the hit: a hit 0.4 out leaves
        // the arrow 0.15 out from that origin.
        const Vector3 origin = collider->transform().position();
        transform().setPosition(origin + (target.point - origin).normalized() * kSeatDepth);
    }
    // Arrows sound like a blade going in.
    if (WeaponEffects* effects = FPSPlayerComponent ? FPSPlayerComponent->WeaponEffectsComponent.get() : nullptr)
        effects->ImpactEffects(*collider, target.point, false, true, target.normal);
    hitTime = Time::time();
    hit = true;
}

// Only the Characters and World layers are hurt; anything else just holds the arrow. The shot is
// reported as coming from the main camera, or from the arrow itself when there is none.
void ArrowObject::damageTarget(engine::Collider& collider) {
    const float amount = damage + damageAddAmt;
    engine::Object& struck = collider.object();
    engine::Camera* camera = engine::Camera::main();
    const Vector3 from = camera ? camera->transform().position() : transform().position();
    if (struck.layer() == layer::Characters)
        hitSoldierByPlayer(struck, amount, transform().forward(), from, transform(), FPSPlayerComponent.get());
    else if (struck.layer() == layer::World)
        hitPropByPlayer(struck, amount, FPSPlayerComponent.get());
}

// hit stays true, so a dropped arrow casts no more rays and deals no more damage, and the wait
// counted from hitTime runs on. With the trigger off, the box can come to rest on things.
void ArrowObject::Release() {
    transform().setParent(nullptr);
    if (myRigidbody) {
        myRigidbody->setIsKinematic(false);
        myRigidbody->setInterpolate(true);
    }
    if (myBoxCol) myBoxCol->setIsTrigger(false);
    object().setTag("Usable");
    falling = true;
}

void ArrowObject::returnToPool() {
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    if (pool) transform().setParent(&pool->transform());
    if (emptyObject) {
        object().world().destroy(*emptyObject);
        emptyObject = nullptr;
    }
    if (pool) pool->RecyclePooledObj(objectPoolIndex, &object());
}
