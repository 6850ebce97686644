/*
 * Keeps an ejected shell moving with the weapon for a short time, then lets it fall and finally
 * hides it. InitializeShell has to run for each reuse: it loads spin and lifetime from the weapon,
 * applies the torque and starts CalcShellPos. That routine checks once a frame whether to detach
 * the shell and leaves the detaching to release. onUpdate works apart from it, from
 * shellRemovalTime alone, and returns the shell to the pool.
 */
#include "weapons/shell_ejection.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/player_weapons.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(ShellEjection);

using engine::Time;

namespace {
constexpr float kMaxSpin = 1000;
}

void ShellEjection::describe(engine::TypeBuilder<ShellEjection>&) {}

void ShellEjection::InitializeShell() {
    FPSPlayerComponent = FPSPlayer::Instance_.get();
    if (FPSPlayerComponent) {
        FPSWalkerComponent = FPSPlayerComponent->object().getComponent<FPSRigidBodyWalker>();
        PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    }
    parentState = true;
    if (const WeaponBehavior* weapon = WeaponBehaviorComponent.get()) {
        shellRotateUp = weapon->shellRotateUp;
        shellRotateSide = weapon->shellRotateSide;
        shellDuration = weapon->shellDuration;
    }
    startTime = Time::time();
    shellRemovalTime = startTime + static_cast<float>(shellDuration);
    if (engine::Rigidbody* body = RigidbodyComponent.get()) {
        // A reused body can still carry the spin of its last flight, which would add to the new
        // torque.
        body->setAngularVelocity({});
        body->setMaxAngularVelocity(kMaxSpin);
        // About half the shells tumble the other way. With a weapon set, its value was reloaded
        // above, so flips do not build up over reuses.
        if (engine::Random::value() < 0.5f) shellRotateUp = -shellRotateUp;
        body->addRelativeTorque(engine::Vector3::up() * (engine::Random::range(0.1f, 0.12f) * shellRotateSide),
                                engine::ForceMode::Impulse);
        body->addRelativeTorque(engine::Vector3::right() * (engine::Random::range(0.25f, 0.9f) * shellRotateUp),
                                engine::ForceMode::Impulse);
    }
    // A shell taken again before it was released still has its old loop running, and two loops
    // would both try to detach it.
    stopAllRoutines();
    startRoutine("CalcShellPos", CalcShellPos());
}

engine::Routine ShellEjection::CalcShellPos() {
    for (;;) {
        const float elapsed = Time::time() - startTime;
        const bool bulletTime = FPSPlayerComponent && FPSPlayerComponent->bulletTimeActive;
        const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
        const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
        // Supplies the default parent times when there is no inventory to ask.
        const PlayerWeapons placeholder;
        const float parentTime = inventory ? inventory->shellParentTime : placeholder.shellParentTime;
        const float bulletTimeParent = inventory ? inventory->shellBtParentTime : placeholder.shellBtParentTime;
        const float freeAimParent = inventory ? inventory->shellDzParentTime : placeholder.shellDzParentTime;
        const bool timeUp = (elapsed > parentTime && !bulletTime) || (elapsed > bulletTimeParent && bulletTime);
        // On a parented player only the time limit detaches the shell, and it takes the player's
        // full velocity, vertical part included. Otherwise a weapon switch, a sprint or moving
        // while prone also ends the ride early.
        if (walker && walker->playerParented) {
            if (timeUp) {
                release(true, false);
                break;
            }
        } else if (timeUp || (elapsed > freeAimParent && dzAiming) || (inventory && inventory->switching) ||
                   (walker && ((walker->sprintActive && !walker->cancelSprint) || (walker->prone && walker->moving)))) {
            release(walker && !walker->sprintActive && !walker->canRun && walker->moving, true);
            break;
        }
        co_await engine::nextFrame();
    }
    parentState = false;
}

void ShellEjection::release(bool withPlayerVelocity, bool horizontalOnly) {
    transform().setParent(nullptr);
    if (!withPlayerVelocity || !RigidbodyComponent || !PlayerRigidbodyComponent) return;
    engine::Vector3 v = PlayerRigidbodyComponent->velocity();
    if (horizontalOnly) v.y = 0;
    RigidbodyComponent->addForce(v, engine::ForceMode::VelocityChange);
}

void ShellEjection::onUpdate() {
    // With shellDuration 5 and a start at 12 seconds, the first update after 17 recycles the
    // shell.
    if (Time::time() <= shellRemovalTime || !WeaponBehaviorComponent) return;
    if (VeloObjectPool* pool = VeloObjectPool::instance.get().get())
        pool->RecyclePooledObj(WeaponBehaviorComponent->shellRBPoolIndex, &object());
}
