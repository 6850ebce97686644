#pragma once
// A spent shell from the pool: it rides with the weapon for a moment after ejection, so
// a moving player does not leave it hanging in the air, then falls free and goes back to
// the pool after its time.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class ShellEjection : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ShellEjection>& t);
    void onUpdate() override;

    void InitializeShell();
    engine::Routine CalcShellPos();
    // Detached from the weapon: falls on its own from here.
    void release(bool withPlayerVelocity, bool horizontalOnly);

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
    engine::Ref<engine::Rigidbody> RigidbodyComponent, PlayerRigidbodyComponent;
    engine::Ref<engine::Object> playerObj, gunObj;
    bool parentState = true;
    float shellRotateUp = 0, shellRotateSide = 0;
    int shellDuration = 5;
    float startTime = 0, shellRemovalTime = 0;
    int RBPoolIndex = 0;
    bool dzAiming = false;
};
