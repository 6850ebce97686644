/*
 * Drives the player's visible body in two steps a frame. The update step reads the walker's state
 * and velocity and writes the same parameters to both animators; the late step stands the body at
 * the player's feet, decides which parts are seen, then switches the weapon models. Visibility of
 * the body hangs on layers: the main camera skips the hidden layer, so a part vanishes by moving
 * there while its object stays active. Start-up fills in references left empty and lends this body
 * to the weapons.
 */
#include "player/player_character.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "state/layers.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/third_person_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PlayerCharacter);

namespace {

// Recursive, so the whole subtree ends up on one layer; a layer of its own set on a child is
// overwritten.
void setLayerBelow(engine::Object& root, int layer) {
    root.setLayer(layer);
    for (engine::Transform* child : root.transform().children()) setLayerBelow(child->object(), layer);
}

}  // namespace

// weaponCamera is not among these fields: onStart takes it from the sights.
void PlayerCharacter::describe(engine::TypeBuilder<PlayerCharacter>& t) {
    t.field("playerObj", &PlayerCharacter::playerObj)
        .field("_MainCamera", &PlayerCharacter::MainCamera_)
        .field("thirdPersonModel", &PlayerCharacter::thirdPersonModel)
        .field("firstPersonLegs", &PlayerCharacter::firstPersonLegs)
        .field("PlayerModelAnim", &PlayerCharacter::PlayerModelAnim)
        .field("LegsAnim", &PlayerCharacter::LegsAnim)
        .field("ThirdPersonWeaponsComponent", &PlayerCharacter::ThirdPersonWeaponsComponent)
        .field("shownLayer", &PlayerCharacter::shownLayer)
        .field("turnSpeed", &PlayerCharacter::turnSpeed)
        .field("legsShowDelay", &PlayerCharacter::legsShowDelay)
        .field("swimBlendTime", &PlayerCharacter::swimBlendTime)
        .field("proneTime", &PlayerCharacter::proneTime)
        .executionOrder(kExecutionOrder);
}

void PlayerCharacter::onStart() {
    FPSPlayer* player = nullptr;
    // A playerObj already set wins, then a player above this object, then the singleton. In the
    // first case `player` is still null here and is looked up on playerObj below.
    if (!playerObj) {
        player = object().getComponentInParent<FPSPlayer>();
        if (!player) player = FPSPlayer::Instance_.get();
        if (player) playerObj = &player->object();
    }
    if (playerObj) {
        if (!player) player = playerObj->getComponent<FPSPlayer>();
        FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        // Starting at the player's own yaw leaves place() no angle to catch up, so the body does
        // not swing round at the start.
        bodyYaw = playerObj->transform().eulerAngles().y;
    }
    if (!MainCamera_ && player) MainCamera_ = player->MainCamera_;
    if (const Ironsights* sights = playerObj ? playerObj->getComponent<Ironsights>() : nullptr)
        weaponCamera = sights->WeaponCamera;
    if (!MainCamera_) MainCamera_ = engine::Camera::main();
    if (engine::Camera* camera = MainCamera_.get()) {
        // Clears one bit and keeps the rest of the mask. Without this, parts that applyView moves
        // to HiddenBody would still be drawn.
        camera->setCullingMask(camera->cullingMask() & ~layer::bit(layer::HiddenBody));
        CameraControlComponent = camera->object().getComponent<CameraControl>();
    }
    // The camera tells the body when the view comes back to first person.
    if (CameraControlComponent && !CameraControlComponent->PlayerCharacterComponent)
        CameraControlComponent->PlayerCharacterComponent = this;
    if (!ThirdPersonWeaponsComponent) ThirdPersonWeaponsComponent = object().getComponent<ThirdPersonWeapons>();
    PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    // Must follow both weapon lookups, whose results it reads. The forced applyView below writes
    // the layers even when the flags happen to equal their initial false.
    lendToWeapons();
    place();
    applyView(true);
}

// Each weapon poses the body and plays its moves on it; in third person it flashes, smokes and ejects its
// shells at the model in the body's hand.
void PlayerCharacter::lendToWeapons() {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    if (!weapons) return;
    for (int slot = 0; slot < weapons->slotCount(); ++slot) {
        WeaponBehavior* weapon = weapons->weapon(slot);
        if (!weapon) continue;
        weapon->PlayerCharacterComponent = this;
        // An animator already set on the weapon is kept.
        if (!weapon->PlayerModelAnim) weapon->PlayerModelAnim = PlayerModelAnim;
    }
    const ThirdPersonWeapons* models = ThirdPersonWeaponsComponent.get();
    if (!models) return;
    // Model n belongs to weapon slot n. A reference is replaced only where the model has one, so
    // the weapon keeps its own for a part the model lacks.
    for (int slot = 0; slot < static_cast<int>(models->thirdPersonWeaponModels.size()); ++slot) {
        WeaponBehavior* weapon = weapons->weapon(slot);
        if (!weapon) continue;
        const MultiDimensionalWeapons& m = models->thirdPersonWeaponModels[static_cast<std::size_t>(slot)];
        if (m.muzzleFlashRenderer) weapon->TPmuzzleRenderer = m.muzzleFlashRenderer;
        if (m.muzzleSmokePos) weapon->thirdPersonSmokePos = m.muzzleSmokePos;
        if (m.shellEjectPos) weapon->shellEjectPositionTP = m.shellEjectPos;
    }
}

// The order of the tests is the precedence: a swimmer off the ground reports Swim, a crouched
// player in mid-air Airborne. Without a walker the answer is Ground.
BodyMoveState PlayerCharacter::moveState() const {
    const FPSRigidBodyWalker* w = FPSWalkerComponent.get();
    if (!w) return BodyMoveState::Ground;
    if (w->climbing) return BodyMoveState::Climb;
    if (w->swimming) return BodyMoveState::Swim;
    if (!w->grounded) return BodyMoveState::Airborne;
    if (w->prone) return BodyMoveState::Prone;
    if (w->crouched) return BodyMoveState::Crouch;
    // A sprint only asked for (sprintActive) is not yet a run.
    if (w->canRun && w->moving) return BodyMoveState::Sprint;
    return BodyMoveState::Ground;
}

void PlayerCharacter::onUpdate() { setParameters(); }

void PlayerCharacter::setParameters() {
    const FPSRigidBodyWalker* w = FPSWalkerComponent.get();
    const float dt = Time::deltaTime();
    const BodyMoveState state = moveState();

    Vector3 velocity;
    if (w && w->RigidbodyComponent) velocity = w->RigidbodyComponent->velocity();
    velocity.y = 0;
    const float speed = velocity.magnitude();
    // The body's own facing as place() last left it, not the player's: while the body lags behind
    // a turn, motion is measured against the body as it stands.
    const engine::Transform& facing = transform();
    const float forward = Vector3::dot(velocity, facing.forward());
    const float sideways = Vector3::dot(velocity, facing.right());
    // Guards the division by speed below and keeps tiny velocities from throwing the direction
    // about.
    const bool still = speed < kStillSpeed;

    // Moves at a constant rate: with 0.4 s and a 0.02 s frame each step is 0.05, so the full way
    // takes 20 frames. A time of 0 or less jumps straight to the end instead of dividing by it.
    const auto ease = [dt](float value, bool on, float seconds) {
        return seconds > 0 ? engine::mathf::moveTowards(value, on ? 1.0f : 0.0f, dt / seconds) : (on ? 1.0f : 0.0f);
    };
    swimBlend = ease(swimBlend, state == BodyMoveState::Swim, swimBlendTime);
    proneTransition = ease(proneTransition, state == BodyMoveState::Prone, proneTime);

    const float moveX = w ? w->inputXSmoothed : 0.0f;
    const float moveY = w ? w->inputYSmoothed : 0.0f;
    // Moving 3 m/s forward and 4 m/s right gives a speed of 5, a strafe of 0.8 and a direction of
    // about 53 degrees.
    const float strafe = still ? 0.0f : sideways / speed;
    const float direction = still ? 0.0f : std::atan2(sideways, forward) * engine::mathf::rad2Deg;

    for (engine::Animator* animator : {PlayerModelAnim.get(), LegsAnim.get()}) {
        if (!animator) continue;
        animator->setFloat("MoveX", moveX);
        animator->setFloat("MoveY", moveY);
        animator->setFloat("Speed", speed);
        animator->setFloat("ForwardSpeed", forward);
        animator->setFloat("StrafeAmt", strafe);
        animator->setFloat("MoveDir", direction);
        animator->setInteger("MoveState", static_cast<int>(state));
        animator->setFloat("SwimBlend", swimBlend);
        animator->setFloat("ProneTransition", proneTransition);
        animator->setInteger("WeaponType", static_cast<int>(weaponType));
        animator->setInteger("ArmsState", static_cast<int>(armsState));
    }
}

// applyView must come before showCarriedWeapons, which reads the thirdPersonShown it sets;
// swapped, the weapon models would lag a frame behind the view.
void PlayerCharacter::onLateUpdate() {
    place();
    applyView(false);
    showCarriedWeapons();
}

// The feet stand on the bottom of the player's capsule; the body turns after the player's yaw.
void PlayerCharacter::place() {
    if (!playerObj) return;
    const engine::Transform& player = playerObj->transform();
    // A capsule with its centre at 0 and height 2 puts the feet 1 below the player's position. Its
    // height is read afresh each time, so the feet follow a capsule that is resized; without one
    // the position itself is used.
    Vector3 feet = player.position();
    if (const FPSRigidBodyWalker* w = FPSWalkerComponent.get(); w && w->capsule)
        feet.y += w->capsule->center().y - w->capsule->height() * 0.5f;
    // With turnSpeed 12 and a 1/60 s frame the share is 0.2, so 90 remaining degrees shrink to 72.
    // Interpolating as an angle takes the short way across 0/360.
    bodyYaw = engine::mathf::lerpAngle(bodyYaw, player.eulerAngles().y, turnSpeed * Time::deltaTime());
    transform().setPosition(feet);
    transform().setRotation(engine::Quaternion::euler(0, bodyYaw, 0));
}

void PlayerCharacter::applyView(bool force) {
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    // The initial minus infinity makes the legs show at once on a first-person start. After a
    // return at 10 s with a delay of 0.3 they wait until 10.3, and meanwhile both body parts are
    // hidden.
    const bool legs = !thirdPerson && Time::time() - tpswitchTime >= legsShowDelay;
    // Spares the walk through both object trees on frames where neither flag changed.
    if (!force && thirdPerson == thirdPersonShown && legs == legsShown) return;
    thirdPersonShown = thirdPerson;
    legsShown = legs;
    // The first-person gun is not drawn while the body holds its third-person model.
    if (weaponCamera) weaponCamera->setEnabled(!thirdPerson);
    if (thirdPersonModel) setLayerBelow(*thirdPersonModel, thirdPerson ? shownLayer : layer::HiddenBody);
    if (firstPersonLegs) setLayerBelow(*firstPersonLegs, legs ? shownLayer : layer::HiddenBody);
}

// Off in first person, where even their shadows would float about the view.
void PlayerCharacter::showCarriedWeapons() {
    const ThirdPersonWeapons* models = ThirdPersonWeaponsComponent.get();
    if (!models) return;
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    const WeaponBehavior* inHand = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    // No slot equals -1, so with nothing in hand each owned weapon counts as carried.
    const int held = inHand ? inHand->weaponNumber : -1;
    const auto show = [](const engine::Ref<engine::Object>& model, bool on) {
        if (engine::Object* o = model.get()) o->setActive(on);
    };
    // In third person with weapon 2 in hand and 2 and 5 owned, slot 2 shows its hand models and
    // slot 5 its back model. This runs every late step, so a pickup or weapon change needs no
    // notice.
    for (int slot = 0; slot < static_cast<int>(models->thirdPersonWeaponModels.size()); ++slot) {
        const MultiDimensionalWeapons& m = models->thirdPersonWeaponModels[static_cast<std::size_t>(slot)];
        const WeaponBehavior* weapon = weapons ? weapons->weapon(slot) : nullptr;
        const bool owned = weapon && weapon->haveWeapon;
        const bool inHandShown = thirdPersonShown && slot == held;
        show(m.weaponObject, inHandShown);
        show(m.weaponObject2, inHandShown);
        show(m.weaponObjectBack, thirdPersonShown && owned && slot != held);
    }
}
