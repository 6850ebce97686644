// The spent shell thrown out of the ejection port after a shot.
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/smooth_mouse_look.h"
#include "weapons/shell_ejection.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"

using engine::Vector3;

namespace {
constexpr float kMaxSpin = 1000;
}

// Takes a shell from the pool, ties it to this weapon and pushes it out. The port is chosen after
// the delay, so a change of zoom or view during the wait counts.
engine::Routine WeaponBehavior::SpawnShell() {
    if (shellEjectDelay > 0) co_await engine::waitSeconds(shellEjectDelay);
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    shellEjectPos = thirdPerson() ? shellEjectPositionTP : zoomed && shellEjectPositionZoom ? shellEjectPositionZoom
                                                                                            : shellEjectPosition;
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    // shellEjectPosition is required even when another port was chosen, because the shell is
    // attached to its parent below.
    if (!shellEjectPos || !shellEjectPosition || !pool) co_return;
    const engine::Transform& port = shellEjectPos->transform();
    engine::Object* spent = pool->SpawnPooledObj(shellRBPoolIndex, port.position(), port.rotation());
    shell = spent;
    if (!spent) co_return;
    // In third person a shellScale.x of 4 shrinks to 2.6 and one of 2 grows to 3.
    const float scale = thirdPerson() ? (shellScale.x > 3 ? 0.65f : 1.5f) : 1;
    spent->transform().setLocalScale(shellScale * scale);

    ShellEjection* ejection = spent->getComponent<ShellEjection>();
    engine::Rigidbody* body = spent->getComponent<engine::Rigidbody>();
    if (ejection) {
        ejection->stopAllRoutines();
        ejection->playerObj = playerObj;
        ejection->dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
        ejection->PlayerRigidbodyComponent = playerObj ? playerObj->getComponent<engine::Rigidbody>() : nullptr;
        ejection->WeaponBehaviorComponent = this;
        ejection->RigidbodyComponent = body;
        ejection->FPSPlayerComponent = FPSPlayerComponent;
        ejection->gunObj = &object();
        ejection->RBPoolIndex = shellRBPoolIndex;
    }
    // The shell is inactive while it changes parent and active again before it is pushed.
    spent->setActive(false);
    spent->transform().setParent(shellEjectPosition->transform().parent());
    spent->setActive(true);
    if (body) {
        // A pooled shell may still carry the motion of its last use, which would add to the new
        // push.
        body->setVelocity({});
        body->setAngularVelocity({});
        body->setMaxAngularVelocity(kMaxSpin);
        // With Random::value between 0 and 1, the side part is 0.7 to 1.1 times shellSide.
        shellEjectDirection = {shellSide * (0.7f + 0.4f * engine::Random::value()),
                               shellUp * (0.6f + 0.5f * engine::Random::value()),
                               shellForward * (0.4f + 0.2f * engine::Random::value())};
        // Third person throws along the port's axes, first person along the weapon's.
        const Vector3 push = thirdPerson()
                                 ? port.transformDirection(shellEjectDirection) * shellForce * (shellScale.x < 3 ? 1.5f : 1)
                                 : transform().transformDirection(shellEjectDirection) * shellForce;
        body->addForce(push, engine::ForceMode::Impulse);
    }
    // Comes last, when the references, parent and push are all in place.
    if (ejection) ejection->InitializeShell();
}
