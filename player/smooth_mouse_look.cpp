/*
 * Adds each frame's look input to a running yaw and pitch, puts recoil on top, limits the sums and
 * turns the head towards the result. The angles are relative to the rotation the head had at
 * start, so onStart must run before the first update. Recoil is kept apart from the aim so that it
 * can fade without moving the aim. In third person the angles are still worked out, but the head
 * is left alone.
 */
#include "player/smooth_mouse_look.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "game/game_controller.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "state/pref_store.h"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(SmoothMouseLook);

engine::ProcessStatic<engine::Ref<SmoothMouseLook>> SmoothMouseLook::Instance;

namespace {

// Views just moved by someone else (a switch of view) are taken as they are for this long.
constexpr float kUnsmoothedAfterMove = 0.1f;

}  // namespace

void SmoothMouseLook::describe(engine::TypeBuilder<SmoothMouseLook>& t) {
    t.field("sensitivity", &SmoothMouseLook::sensitivity)
        .field("sensitivityAmt", &SmoothMouseLook::sensitivityAmt)
        .field("minimumX", &SmoothMouseLook::minimumX)
        .field("maximumX", &SmoothMouseLook::maximumX)
        .field("minimumY", &SmoothMouseLook::minimumY)
        .field("maximumY", &SmoothMouseLook::maximumY)
        .field("rotationX", &SmoothMouseLook::rotationX)
        .field("rotationY", &SmoothMouseLook::rotationY)
        .field("smoothSpeed", &SmoothMouseLook::smoothSpeed)
        .field("invertVerticalLook", &SmoothMouseLook::invertVerticalLook)
        .field("InputComponent", &SmoothMouseLook::InputComponent)
        .field("playerObj", &SmoothMouseLook::playerObj)
        .field("FPSPlayerComponent", &SmoothMouseLook::FPSPlayerComponent);
}

void SmoothMouseLook::onCreate() { Instance = this; }

void SmoothMouseLook::onStart() {
    sensitivity = pref::read(pref::Sensitivity);
    sensitivityAmt = sensitivity;
    myTransform = &transform();

    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::Instance_.get();
    if (FPSPlayerComponent) {
        if (!playerObj) playerObj = &FPSPlayerComponent->object();
        if (!InputComponent) InputComponent = FPSPlayerComponent->InputComponent;
    }
    if (!InputComponent && playerObj) InputComponent = playerObj->getComponent<InputControl>();

    // Keeps physics from turning the head against the rotation set here.
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setFreezeRotation(true, true, true);

    // Roll is dropped, so yaw and pitch build on a level base; rotationX and rotationY of 0 mean
    // this starting direction.
    const Vector3 angles = myTransform->eulerAngles();
    originalRotation = Quaternion::euler(angles.x, angles.y, 0);
    engine::Input::setPointerLocked(true);
}

// 370 becomes 10 and -370 becomes -10 before the clamp. With limits of -360 and 360 the yaw
// therefore wraps round and never stops at an end.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return engine::mathf::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::onUpdate() {
    const float timeScale = Time::timeScale();
    const GameController* level = GameController::Instance_.get().get();
    // The pointer aims only while play goes on; over a panel it is free to click its buttons.
    const bool playing = timeScale > 0 && Time::smoothDeltaTime() > 0 && !(level && level->panelShown());
    engine::Input::setPointerLocked(playing);
    // Also guards the division by timeScale in the smoothing below.
    if (!playing) return;
    const float oldRotationX = rotationX;

    const float lookX = InputComponent ? InputComponent->lookX : 0.0f;
    const float lookY = InputComponent ? InputComponent->lookY : 0.0f;
    // Looking slows down in bullet time with everything else.
    const float turnX = lookX * sensitivityAmt * timeScale;
    const float turnY = lookY * sensitivityAmt * timeScale;
    // While dzAiming is set the look input leaves the angles alone, but recoil and limits still
    // apply.
    if (!dzAiming) {
        rotationX += turnX;
        rotationY += invertVerticalLook ? -turnY : turnY;
    }

    // Recoil that would push the view past its limit becomes part of the aim instead.
    if (maximumY - turnY < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (maximumX - turnX < recoilX) {
        rotationX += recoilX;
        recoilX = 0;
    }

    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays in range: with recoilY 5 and limits of
    // -85 and 85, rotationY may run from -90 to 80.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);

    inputY = rotationY + recoilY;
    xQuaternion = Quaternion::angleAxis(rotationX + recoilX, Vector3::up());
    yQuaternion = Quaternion::angleAxis(rotationY + recoilY, Vector3::left());
    // Taken as an angle, so a yaw wrapping from 359 to 1 counts as 2 degrees and not -358.
    horizontalDelta = engine::mathf::deltaAngle(oldRotationX, rotationX);

    if (thirdPerson) return;
    // Yaw comes before pitch, so the pitch tilts about the already turned sideways axis.
    const Quaternion target = originalRotation * xQuaternion * yQuaternion;
    // Used unchanged just after a move. Otherwise smoothSpeed 0.35 covers 0.35 of the way per
    // frame at 60 frames a second; at half time scale the halved delta divided by 0.5 gives the
    // same share.
    Quaternion head = target;
    // The smoothing divides the time scale back out, so it feels the same in bullet time.
    if (Time::time() - playerMovedTime > kUnsmoothedAfterMove)
        head =
            Quaternion::slerp(myTransform->rotation(), target, smoothSpeed * Time::smoothDeltaTime() * 60 / timeScale);
    // Interpolating between two rotations can bring in some roll; rebuilding from pitch and yaw
    // keeps the horizon level.
    const Vector3 angles = head.eulerAngles();
    myTransform->setRotation(Quaternion::euler(angles.x, angles.y, 0));
}
