/*
 * Holds the weapon slots and turns input into weapon switches. onCreate links the player's
 * components, numbers the slots and selects the first weapon. After that onUpdate settles requests
 * left in flags such as grenadeThrownState, reads input, then recomputes the timed flags from
 * their start times. Switches go through select, which starts the SelectWeapon routine, so
 * currentWeapon may still name the old slot after the call returns. Slot 0 is the holstered state:
 * it is not counted as a weapon and cannot be dropped by key.
 */
#include "weapons/player_weapons.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/game_controller.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/ironsights.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(PlayerWeapons);

using engine::Time;

namespace {
constexpr float kLevelStartGrace = 2;
constexpr float kGrenadeDisplayTime = 2;
constexpr float kSprintSwitchDuration = 0.44f;
const engine::Name kIdleForward("IdleForward");
const engine::Name kNeutral("Neutral");
const engine::Name kCamIdle("CamIdle");
}  // namespace

void PlayerWeapons::describe(engine::TypeBuilder<PlayerWeapons>& t) {
    using P = PlayerWeapons;
    t.field("weaponOrder", &P::weaponOrder)
        .field("grenadeOrder", &P::grenadeOrder)
        .field("firstWeapon", &P::firstWeapon)
        .field("maxWeapons", &P::maxWeapons)
        .field("backupWeapon", &P::backupWeapon)
        .field("changesnd", &P::changesnd)
        .field("waterMuzzleFlashColor", &P::waterMuzzleFlashColor)
        .field("shellParentTime", &P::shellParentTime)
        .field("shellDzParentTime", &P::shellDzParentTime)
        .field("shellBtParentTime", &P::shellBtParentTime);
}

PlayerWeapons* PlayerWeapons::ofPlayer() {
    if (GameController* level = GameController::Instance_.get().get(); level && level->PlayerWeapons_)
        return level->PlayerWeapons_.get();
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->object().getComponentInChildren<PlayerWeapons>(true) : nullptr;
}

// Gives null for a slot out of range, an empty slot or an object without the component, so callers
// can pass a configured index such as backupWeapon unchecked.
WeaponBehavior* PlayerWeapons::weapon(int slot) const {
    if (slot < 0 || slot >= slotCount() || !weaponOrder[static_cast<std::size_t>(slot)]) return nullptr;
    return weaponOrder[static_cast<std::size_t>(slot)]->getComponent<WeaponBehavior>();
}

void PlayerWeapons::onCreate() {
    engine::Camera* camera = engine::Camera::main();
    if (camera) CameraControlComponent = camera->object().getComponent<CameraControl>();
    if (CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    if (!playerObj) playerObj = object().world().findWithTag("Player");
    if (playerObj) {
        InputComponent = playerObj->getComponent<InputControl>();
        FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        FPSPlayerComponent = playerObj->getComponent<FPSPlayer>();
        IronsightsComponent = playerObj->getComponent<Ironsights>();
    }

    weaponBehaviors.clear();
    for (WeaponBehavior* w : object().getComponentsInChildren<WeaponBehavior>(true)) weaponBehaviors.emplace_back(w);
    // Makes weaponNumber equal the slot index. This must come before the grenade lookup below,
    // which copies weaponNumber into grenadeWeapon and later passes it to select as a slot.
    for (int i = 0; i < slotCount(); ++i)
        if (WeaponBehavior* w = weapon(i)) w->weaponNumber = i;

    currentGrenade = 0;
    if (!grenadeOrder.empty() && grenadeOrder[0]) {
        GrenadeWeaponBehaviorComponent = grenadeOrder[0]->getComponent<WeaponBehavior>();
        if (GrenadeWeaponBehaviorComponent) grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    }

    // The backup is left out of totalWeapons, so a total of 0 can still mean that the backup is in
    // hand. Its flag has to be cleared before the count below.
    if (WeaponBehavior* backup = weapon(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();
    // Every weapon is owned in a level; the count above is the one taken before.
    GiveAllWeaponsAndAmmo();

    if (playerObj) {
        aSource = playerObj->addComponent<engine::AudioSource>();
        aSource->setSpatialBlend(0);
        aSource->setPlayOnAwake(false);
    }
    // Falls back to slot 0 when firstWeapon names no usable weapon.
    const WeaponBehavior* first = weapon(firstWeapon);
    select(first && first->haveWeapon ? firstWeapon : 0);
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (const auto& w : weaponBehaviors)
        if (w) {
            w->haveWeapon = true;
            w->ammo = w->maxAmmo;
        }
}

// Counting starts at 1 to leave out the holster slot. With slots 1 to 3 owned and slot 1 the
// backup, the total is 2.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (int i = 1; i < slotCount(); ++i)
        if (const WeaponBehavior* w = weapon(i); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::select(int slot, bool isOffhandThrow, bool endOffhandThrow) {
    startRoutine(SelectWeapon(slot, isOffhandThrow, endOffhandThrow));
}

bool PlayerWeapons::airborneSprint() const {
    return FPSWalkerComponent && !FPSWalkerComponent->grounded && FPSWalkerComponent->sprintActive;
}

void PlayerWeapons::onUpdate() {
    WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    // A one-shot request: the current weapon's angles and animators are put back to rest, and the
    // flag is cleared even when no weapon is held.
    if (cameraToggleState) {
        if (current) {
            current->gunAnglesTarget = {};
            if (current->bulletsToReload <= 1 && current->weaponNumber != 0 && current->WeaponAnimatorComponent)
                current->WeaponAnimatorComponent->setTrigger(kNeutral);
            if (current->WeaponAnimatorComponent) current->WeaponAnimatorComponent->setTrigger(kIdleForward);
            if (current->CameraAnimatorComponent) {
                current->CameraAnimatorComponent->setSpeed(1);
                current->CameraAnimatorComponent->setTrigger(kCamIdle);
            }
        }
        cameraToggleState = false;
    }
    if (grenadeThrownState) {
        select(prevWepToGrenIndex, false, true);
        pullGrenadeState = grenadeThrownState = offhandThrowActive = false;
    }
    // Input sees the switching flags computed in the previous frame. A switch started here raises
    // switching just below, which blocks input from the next frame on.
    handleInput();

    const float now = Time::time();
    // With switchTime at 10, switching holds at 10.5 and has ended by 10.9. SelectWeapon can
    // shorten the block by moving switchTime back.
    switching = switchTime + kSwitchDuration > now;
    if (displayingGrenade && now > grenDisplayTime + kGrenadeDisplayTime) displayingGrenade = false;
    sprintSwitching = sprintSwitchTime + kSprintSwitchDuration > now;
    pauseLoopingSound();
}

void PlayerWeapons::pauseLoopingSound() {
    std::vector<engine::AudioSource*> sources = object().getComponents<engine::AudioSource>();
    if (sources.size() < 2) return;
    // The second audio source is taken to be the looping one, so the order of sources on the
    // holder matters. audioPaused records that the pause came from here, so a sound that was not
    // playing is not resumed.
    engine::AudioSource& looping = *sources[1];
    if (Time::timeScale() <= 0) {
        if (looping.isPlaying()) {
            looping.pause();
            audioPaused = true;
        }
    } else if (audioPaused) {
        looping.unPause();
        audioPaused = false;
    }
}

void PlayerWeapons::handleInput() {
    const InputControl* input = InputComponent.get();
    const WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    const float hitPoints = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100;
    const bool holding = FPSWalkerComponent && FPSWalkerComponent->holdingObject;
    // Shooting blocks input just while the player lives. With hitPoints below 1 the check lets a
    // firing player through, so that the death drop further down can happen.
    if (!input || Time::timeSinceLevelLoad() <= kLevelStartGrace || Time::timeScale() <= 0 || airborneSprint() ||
        switching || input->toggleCameraHold || (current && current->shooting && hitPoints >= 1) || holding)
        return;
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;

    if (input->selectGrenPress && !displayingGrenade) chooseGrenade();
    const WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
    if (currentWeapon != grenadeWeapon && grenade && grenade->ammo >= 1 && !displayingGrenade && input->grenadeHold &&
        !pullGrenadeState && !rotating)
        startOffhandThrow();
    // Grenade choice and throw stand above this return and so still work during a sprint switch;
    // dropping, cycling and the number keys do not.
    if (sprintSwitching) return;

    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    if ((input->dropPress || input->xboxDpadDownPress) && currentWeapon != 0 && !pullGrenadeState && !sprinting &&
        current && current->droppable && !current->dropWillDupe)
        DropWeapon(currentWeapon);
    // deadDropped makes this happen once. It is set before DropWeapon, which reads it to pick the
    // throw speed and to end on slot 0.
    if (hitPoints < 1 && !deadDropped) {
        if (WeaponBehavior* dying = CurrentWeaponBehaviorComponent.get()) dying->droppable = true;
        deadDropped = true;
        DropWeapon(currentWeapon);
    }

    // A drop that leaves counted weapons counts as a press of next, so the player moves on to
    // another weapon. dropWeapon stays set until SelectWeapon accepts a switch.
    if (Time::timeScale() > 0) {
        if ((input->mouseWheel < 0 && !rotating) || input->selectPrevPress || input->xboxDpadLeftPress)
            cycle(false);
        else if ((input->mouseWheel > 0 && !rotating) || input->selectNextPress || input->xboxDpadRightPress ||
                 (dropWeapon && totalWeapons != 0))
            cycle(true);
    }

    const bool numbered[] = {input->holsterPress,     input->selectWeap1Press, input->selectWeap2Press,
                             input->selectWeap3Press, input->selectWeap4Press, input->selectWeap5Press,
                             input->selectWeap6Press, input->selectWeap7Press, input->selectWeap8Press,
                             input->selectWeap9Press};
    // The array index is the slot, with the holster at 0. The lowest pressed key wins, and the
    // loop ends there even if that slot does not exist or is already in hand.
    for (int slot = 0; slot < 10; ++slot)
        if (numbered[slot]) {
            if (slot < slotCount() && slot != currentWeapon) select(slot);
            break;
        }
}

// After a drop the backup is passed over, so cycling looks for a regular weapon.
bool PlayerWeapons::qualifies(int slot) const {
    const WeaponBehavior* w = weapon(slot);
    return w && w->haveWeapon && w->cycleSelect && slot != currentWeapon && !(dropWeapon && slot == backupWeapon);
}

// Searches from the current slot to the end of the list, then wraps. With five slots and slot 3 in
// hand, next tries 4, 0, 1, 2 and previous tries 2, 1, 0, 4. The current slot never qualifies, so
// with no other candidate nothing changes.
void PlayerWeapons::cycle(bool next) {
    const int last = slotCount() - 1;
    int found = -1;
    if (next) {
        for (int i = currentWeapon + 1; i <= last && found < 0; ++i)
            if (qualifies(i)) found = i;
        for (int i = 0; i < last && found < 0; ++i)
            if (qualifies(i)) found = i;
    } else {
        for (int i = currentWeapon - 1; i >= 0 && found < 0; --i)
            if (qualifies(i)) found = i;
        for (int i = last; i >= 0 && found < 0; --i)
            if (qualifies(i)) found = i;
    }
    if (found >= 0) select(found);
}

// Moves on by one type, wrapping with the modulo: with three types, index 2 leads to 0. If that
// next type is not owned or has no ammo, the current one is shown again; if that is empty too,
// nothing happens. Types further along are not tried.
void PlayerWeapons::chooseGrenade() {
    if (grenadeOrder.empty()) return;
    const int nextIndex = (currentGrenade + 1) % static_cast<int>(grenadeOrder.size());
    const auto grenadeAt = [&](int i) -> WeaponBehavior* {
        const auto& o = grenadeOrder[static_cast<std::size_t>(i)];
        return o ? o->getComponent<WeaponBehavior>() : nullptr;
    };
    if (const WeaponBehavior* g = grenadeAt(nextIndex); g && g->haveWeapon && g->ammo >= 1) currentGrenade = nextIndex;
    WeaponBehavior* g = grenadeAt(currentGrenade);
    if (!g || !g->haveWeapon || g->ammo < 1) return;
    GrenadeWeaponBehaviorComponent = g;
    grenadeWeapon = g->weaponNumber;
    prevWepToGrenIndex = currentWeapon;
    displayingGrenade = true;
    grenDisplayTime = Time::time();
    select(grenadeWeapon, true, false);
    startRoutine(DisplayGrenadeSwitch());
}

// Goes back to the earlier weapon after 1 s. displayingGrenade lasts 2 s and blocks another choice
// or throw, so prevWepToGrenIndex is not overwritten during the wait.
engine::Routine PlayerWeapons::DisplayGrenadeSwitch() {
    co_await engine::waitSeconds(1);
    select(prevWepToGrenIndex, false, true);
}

void PlayerWeapons::startOffhandThrow() {
    if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get()) current->CancelWeaponPull(false);
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    select(grenadeWeapon, true, false);
    // Set after select, because SelectWeapon refuses a switch while this is true. It also keeps
    // other switches out until the throw ends.
    pullGrenadeState = true;
    grenadeThrownState = false;
}

// Follows the camera after the frame's updates, so the holder does not trail a camera moved in
// them. Just the position is copied.
void PlayerWeapons::onLateUpdate() {
    if (engine::Camera* camera = engine::Camera::main()) transform().setPosition(camera->transform().position());
}
