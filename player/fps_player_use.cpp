// The use action: a short tap on a "Usable" object picks it up or activates it.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "state/messages.h"

using engine::Time;

namespace {
// A press counts as a tap when released within this time, and a second press
// within this time after a release counts too.
constexpr float kTapSeconds = 0.4f;
constexpr float kForgottenPress = -8;
constexpr float kThirdPersonReachOffset = 0.5f;
// Just after a run the hands are still coming back to the gun.
constexpr float kAfterSprintSeconds = 0.4f;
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

void FPSPlayer::updateUseRay() {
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
    if (const CameraControl* camera = CameraControlComponent.get(); camera && camera->thirdPersonActive)
        from += view.forward() * (camera->zoomDistance + camera->currentDistance + kThirdPersonReachOffset);
    const float reach = reachDistance + (walker ? walker->playerHeightMod : 0);
    if (!engine::Physics::raycast(from, view.forward(), hit, reach, rayMask)) {
        canBackstab = false;
        restoreAimingReticle();
        return;
    }
    lastReachCollider_ = hit.collider;
    canBackstab = false;
    engine::Object* target = hit.object();
    if (!target || !target->compareTag("Usable")) {
        objToPickup = nullptr;
        restoreAimingReticle();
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
