// The use action: a short tap on a "Usable" object picks it up or activates it; using a friendly
// soldier orders it to follow or stay, and using the ground sends the followers there.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "npc/npc_registry.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "state/layers.h"
#include "state/messages.h"
#include "weapons/weapon_behavior.h"

using engine::Time;

namespace {
// A press counts as a tap when released within this time, and a second press
// within this time after a release counts too.
constexpr float kTapSeconds = 0.4f;
constexpr float kForgottenPress = -8;
constexpr float kThirdPersonReachOffset = 0.5f;
// Just after a run the hands are still coming back to the gun.
constexpr float kAfterSprintSeconds = 0.4f;
constexpr float kMoveOrderGap = 0.5f;
constexpr float kMoveOrderReach = 500;
}  // namespace

void FPSPlayer::updateUseEdges(const InputControl& input) {
    if (input.useHold && !useState) {
        usePressTime = Time::time();
        objToPickup = lastReachCollider_;
        useState = true;
    }
    if (!input.useHold) {
        if (useState) {
            useReleaseTime = Time::time();
            useState = false;
        }
        pressButtonUpState = false;
    }
}

namespace {
// The soldier whose body the ray struck: its own behaviour, or the one its body part names.
AI* soldierStruck(const engine::RaycastHit& hit) {
    engine::Object* struck = hit.object();
    if (!struck || struck->layer() != layer::Characters) return nullptr;
    if (AI* own = struck->getComponent<AI>()) return own;
    const LocationDamage* part = struck->getComponent<LocationDamage>();
    return part ? part->AIComponent.get() : nullptr;
}

bool meleeInHand(const WeaponBehavior* weapon) { return weapon && weapon->meleeSwingDelay > 0; }
}  // namespace

void FPSPlayer::updateUseRay(const InputControl& input) {
    hit = {};
    lastReachCollider_ = nullptr;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker && (walker->holdingObject || (walker->canRun && walker->inputY != 0) ||
                   Time::time() - walker->sprintStopTime < kAfterSprintSeconds)) {
        canBackstab = false;
        restoreAimingReticle();
        return;
    }
    if (!MainCamera_) return;
    const engine::Transform& view = MainCamera_->transform();
    engine::Vector3 from = view.position();
    // The third-person camera sits behind the player: reach from the player's side of it.
    const CameraControl* camera = CameraControlComponent.get();
    const bool thirdPerson = camera && camera->thirdPersonActive;
    if (thirdPerson) from += view.forward() * (camera->zoomDistance + camera->currentDistance + kThirdPersonReachOffset);
    const bool freshPress = pickUpBtnState && input.useHold;
    const float reach = reachDistance + (walker ? walker->playerHeightMod : 0);
    if (!engine::Physics::raycast(from, view.forward(), hit, reach, rayMask)) {
        canBackstab = false;
        restoreAimingReticle();
        orderFollowers(view.position(), view.forward(), freshPress);
        return;
    }
    lastReachCollider_ = hit.collider;
    AI* soldier = soldierStruck(hit);
    AIComponent = soldier;
    const CharacterDamage* health = soldier ? soldier->CharacterDamageComponent.get() : nullptr;
    canBackstab = meleeInHand(WeaponBehaviorComponent.get()) && soldier && soldier->playerIsBehind && health &&
                  health->hitPoints > 0;
    engine::Object* target = hit.object();
    if (!target || !target->compareTag("Usable")) {
        objToPickup = nullptr;
        if (soldier) commandSoldier(*soldier, freshPress);
        else restoreAimingReticle();
        return;
    }

    const float now = Time::time();
    const bool tapped = usePressTime - useReleaseTime < kTapSeconds && now < usePressTime + kTapSeconds;
    if (pickUpBtnState && tapped && objToPickup.get() == hit.collider) {
        target->sendMessageUpwards(message::PickUpItem, &object());
        target->sendMessageUpwards(message::ActivateObject);
        pickUpBtnState = false;
        if (FPSWalkerComponent) FPSWalkerComponent->cancelSprint = true;
        usePressTime = kForgottenPress;
        objToPickup = nullptr;
    }
    if (pickUpBtnState) pickupTex = pickupReticle;
    UpdateReticle(false);
}

void FPSPlayer::commandSoldier(AI& soldier, bool freshPress) {
    if (soldier.factionNum != 1 || !soldier.followOnUse || !soldier.enabled()) {
        UpdateReticle(true);
        return;
    }
    pickupTex = pickupReticle;
    UpdateReticle(false);
    if (!freshPress) return;
    soldier.CommandNPC();
    pickUpBtnState = false;
    if (FPSWalkerComponent) FPSWalkerComponent->cancelSprint = true;
}

void FPSPlayer::orderFollowers(engine::Vector3 from, engine::Vector3 direction, bool freshPress) {
    if (Time::time() - moveCommandedTime <= kMoveOrderGap) return;
    hit2 = {};
    if (!engine::Physics::raycast(from, direction, hit2, kMoveOrderReach, rayMask)) return;
    const engine::Object* ground = hit2.object();
    if (!ground || ground->layer() != layer::World || !freshPress || !NPCRegistryComponent) return;
    NPCRegistryComponent->MoveFolowingNpcs(hit2.point);
    moveCommandedTime = Time::time();
    pickUpBtnState = false;
}
