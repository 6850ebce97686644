// The animated weapon switch and dropping a weapon into the world.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kSoundGrace = 1;
constexpr float kAnimatedSwitchGrace = 2;
constexpr float kLowerTime = 0.2f;
const engine::Name kSprintBack("SprintBack");
const engine::Name kSwitch("Switch");
const engine::Name kSwitchReverse("SwitchReverse");
const engine::Name kIdleForward("IdleForward");
const engine::Name kNeutral("Neutral");
const engine::Name kCamSwitch("CamSwitch");

// Skips a weapon whose mesh is inactive, so callers must set the trigger before hiding a weapon
// and after showing one.
void modelTrigger(WeaponBehavior& w, engine::Name trigger) {
    if (w.WeaponAnimatorComponent && w.weaponMesh && w.weaponMesh->activeInHierarchy())
        w.WeaponAnimatorComponent->setTrigger(trigger);
}
}  // namespace

// Lowers the current weapon, waits, then swaps the active object and raises the new one. Anything
// that must hold during the lowering, such as switchTime, is set before the wait; currentWeapon
// and the links to the new weapon change after it.
engine::Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    WeaponBehavior* target = weapon(index);
    const bool hidden = FPSWalkerComponent && FPSWalkerComponent->hideWeapon;
    // Slot 0 needs no ownership, so holstering works without it. An offhand throw may pick a
    // weapon that cycling leaves out. A refused call changes nothing, and dropWeapon stays set.
    if (!target || (index != 0 && !target->haveWeapon) || (!target->cycleSelect && !isOffhandThrow) || hidden ||
        pullGrenadeState)
        co_return;
    dropWeapon = false;
    // Taking a real weapon clears ownership of slot 0, so qualifies rejects it when cycling;
    // selecting it directly still works.
    if (index != 0)
        if (WeaponBehavior* bare = weapon(0)) bare->haveWeapon = false;

    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    if (current && !current->magazineReload() && current->reloading()) {
        modelTrigger(*current, kNeutral);
        current->bulletsReloaded = 0;
    }
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    // Stops the reload so that it cannot carry on for a weapon being put away.
    if (current) current->stopRoutine("Reload");

    switchTime = Time::time();
    const float sinceLoad = Time::timeSinceLevelLoad();
    if (sinceLoad > kSoundGrace) {
        if (!offhandThrowActive && !displayingGrenade && aSource && changesnd) aSource->playOneShot(changesnd, 1);
        if (current && current->CameraAnimatorComponent) {
            current->CameraAnimatorComponent->setSpeed(1);
            current->CameraAnimatorComponent->setTrigger(kCamSwitch);
        }
    }
    // Sampled once before the wait and used again for the raise, so both halves of the switch use
    // the same kind of animation.
    const bool running = FPSWalkerComponent && (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove);
    if (current) modelTrigger(*current, running ? kSprintBack : kSwitch);
    // In the first 2 s of a level there is no lowering and no wait; the weapon is swapped at once
    // and goes straight to idle.
    if (sinceLoad > kAnimatedSwitchGrace) {
        if (IronsightsComponent) IronsightsComponent->switchMove = isOffhandThrow ? -0.4f : -1.2f;
        co_await engine::waitSeconds(kLowerTime);
    }

    for (int i = 0; i < slotCount(); ++i) {
        WeaponBehavior* w = weapon(i);
        if (!w) continue;
        engine::Object& o = w->object();
        if (i != index) {
            o.transform().setPosition(transform().position());
            // The trigger comes before setActive(false), since modelTrigger ignores an inactive
            // mesh.
            modelTrigger(*w, kSprintBack);
            w->sprintAnimState = w->sprintState = true;
            o.setActive(false);
            continue;
        }
        if (IronsightsComponent) {
            IronsightsComponent->gunObj = &o;
            IronsightsComponent->WeaponBehaviorComponent = w;
        }
        if (FPSPlayerComponent) FPSPlayerComponent->WeaponBehaviorComponent = w;
        CurrentWeaponBehaviorComponent = w;
        o.setActive(true);
        if (endOffhandThrow) {
            w->isOffhandThrow = true;
            // Moves the start back so that 0.87 - 0.5 = 0.37 s of blocking remains. A normal
            // switch has about 0.67 s left here, after the 0.2 s lowering.
            switchTime = Time::time() - 0.5f;
        }
        w->InitializeWeapon();
        currentWeapon = index;
        Vector3 p = o.transform().localPosition();
        // Doubles the height's distance from 0.3: a local y of -0.1 becomes -0.5, so a weapon
        // resting below 0.3 starts lower.
        o.transform().setLocalPosition({p.x, p.y * 2 - 0.3f, p.z});
        if (Time::timeSinceLevelLoad() > kAnimatedSwitchGrace) {
            if (IronsightsComponent) IronsightsComponent->switchMove = 0;
            if (running) {
                modelTrigger(*w, kSprintBack);
                w->sprintAnimState = true;
            } else {
                modelTrigger(*w, kSwitchReverse);
            }
        } else {
            modelTrigger(*w, kIdleForward);
        }
    }
}

void PlayerWeapons::DropWeapon(int slot) {
    WeaponBehavior* w = weapon(slot);
    if (!w || !w->haveWeapon) return;
    // Cleared before UpdateTotalWeapons, so the total below no longer includes this weapon.
    w->haveWeapon = false;
    std::vector<engine::AudioSource*> sources = object().getComponents<engine::AudioSource>();
    if (sources.size() > 1) sources[1]->stop();

    const float forwardInput = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0;
    // Alive, the throw is 8 when moving forward, 4 when standing and 2 when backing up. Dead, it
    // is 4 when moving forward and 2 otherwise.
    const float speed = deadDropped ? (forwardInput > 0 ? 4.0f : 2.0f)
                                    : (forwardInput > 0 ? 8.0f : forwardInput == 0 ? 4.0f : 2.0f);
    // Asks handleInput to cycle onward. Dropping the backup while alive does not ask for it.
    if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
    UpdateTotalWeapons();

    if (w->weaponDropObj && playerObj) {
        engine::Camera* camera = engine::Camera::main();
        const bool tp = CameraControlComponent && CameraControlComponent->thirdPersonActive;
        const engine::Transform& player = playerObj->transform();
        // In first person the drop starts at the camera; in third person the camera stands away
        // from the body, so the player's position is used.
        const Vector3 from = (tp || !camera) ? player.position() : camera->transform().position();
        const engine::Quaternion rotation = camera ? camera->transform().rotation() : player.rotation();
        const Vector3 at = from + player.forward() * 0.25f - Vector3::up() * 0.25f;
        if (engine::Object* dropped = engine::spawn(w->weaponDropObj, at, rotation))
            if (auto* body = dropped->getComponent<engine::Rigidbody>()) {
                body->addForce(player.forward() * speed, engine::ForceMode::Impulse);
                // Draws a sign per call, so the two axes spin independently at 7 or -7.
                const auto spin = [] { return engine::Random::value() > 0.5f ? 7.0f : -7.0f; };
                body->addRelativeTorque(Vector3::up() * spin(), engine::ForceMode::Impulse);
                body->addRelativeTorque(Vector3::right() * spin(), engine::ForceMode::Impulse);
            }
    }

    // A dead player ends on slot 0 and is not given the backup.
    if (deadDropped) {
        select(0);
        return;
    }
    // With no counted weapon left, handleInput will not cycle, so the replacement is picked here:
    // the backup if it is owned and hitPoints is above 1, otherwise slot 0.
    if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
        const WeaponBehavior* backup = weapon(backupWeapon);
        const float hitPoints = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100;
        select(backup && backup->haveWeapon && hitPoints > 1 ? backupWeapon : 0);
    }
}
