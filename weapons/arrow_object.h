#pragma once
// An arrow or bolt from the pool: it flies as a body, looks a short way ahead each
// frame, sticks into what it hits and hurts it once, can then be picked up again as
// ammunition, and goes back to the pool after a while.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class Object;
class Rigidbody;
}  // namespace engine

class AmmoPickup;
class FPSPlayer;

class ArrowObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ArrowObject>& t);
    void onCreate() override;
    void onUpdate() override;

    void InitializeProjectile();
    void HitTarget(const engine::RaycastHit& hit);
    // Let go of whatever it is stuck in: it drops and can be picked up.
    void Release();

    float damage = 50;
    float damageAdd = 20;
    float damageAddAmt = 0;
    float force = 3;
    float waitDuration = 30;
    float hitCheckDist = 0.4f;
    float velFactor = 0;
    float visibleDelay = 0;
    int rayMask = ~0;
    int objectPoolIndex = 0;
    engine::Vector3 scale{1, 1, 1};
    engine::Vector3 initialColSize{0.05f, 0.05f, 0.8f};
    bool hit = false;
    bool falling = false;
    float hitTime = 0, startTime = 0;
    engine::Ref<engine::Collider> hitCol;
    engine::Ref<engine::Object> emptyObject;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::BoxCollider> myBoxCol;
    engine::Ref<engine::MeshRenderer> myMeshRenderer;
    engine::Ref<AmmoPickup> AmmoPickupComponent;
    engine::Ref<FPSPlayer> FPSPlayerComponent;

private:
    void damageTarget(engine::Collider& collider);
    void returnToPool();
};
