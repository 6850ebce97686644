#pragma once
// The player's visible body: the first-person legs seen when looking down, the
// third-person character shown while the camera orbits, and the animation
// controllers both run. Every frame the controllers' parameters follow the
// movement state and the body stands at the player's feet, turned with its yaw. In
// third person the character holds the model of the weapon in hand and carries the
// other owned weapons that have a back model; in first person they are all off (the
// gun in view is the weapon's own model).
//
// Controller parameters, as the body controllers name them:
//   "MoveX", "MoveY"   the walker's smoothed move input, -1 ... 1 (right, forward)
//   "Speed"            horizontal ground speed, m/s (also the rate of the gait clips)
//   "ForwardSpeed"     speed along the body's facing, m/s; negative walking backward
//   "StrafeAmt"        sideways share of the motion, -1 (left) ... 1 (right); 0 standing still
//   "MoveDir"          direction of travel against the facing, degrees: 0 forward, 90 right, +-180 back
//   "MoveState"        BodyMoveState below
//   "SwimBlend"        0 ... 1, eases in while swimming and out after
//   "ProneTransition"  0 ... 1, how far lying down has got (0 standing, 1 lying)
//   "WeaponType", "ArmsState"  BodyWeaponType and BodyArmsState below, from weaponType and armsState
// The weapon in hand also sets the body's triggers: "Fire", "SwingRight", "SwingLeft", "OffhandMelee",
// "ReloadSingle", "ReloadLast", "BowPull", "Throw".
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "state/layers.h"

namespace engine {
class Animator;
class Camera;
class Object;
}  // namespace engine

class CameraControl;
class FPSRigidBodyWalker;
class PlayerWeapons;
class ThirdPersonWeapons;

// What the body is doing, the first that applies from the top: climbing, swimming, off the ground, lying,
// crouching, running, else standing or walking.
enum class BodyMoveState { Ground = 0, Sprint = 1, Crouch = 2, Prone = 3, Swim = 4, Climb = 5, Airborne = 6 };

// How the arms hold the weapon in hand: its tpWeaponAnimType. Bow and Thrown are the numbers whose pull and
// release the weapon announces to the body; 5 is free.
enum class BodyWeaponType { Unarmed = 0, Handgun = 1, LongGun = 2, Shotgun = 3, Knife = 4, Bow = 6, Thrown = 7 };

// The pose of the arms with it, the first that applies from the top: a reload, the weapon lowered (sprinting,
// climbing, hidden or changing weapons), a bow or grenade drawn back, a gun aimed, else held ready.
enum class BodyArmsState { Ready = 0, Lowered = 1, Aiming = 2, Reloading = 3, Drawing = 4 };

class PlayerCharacter : public engine::Component {
public:
    // Its late step follows the camera's, which decides the view of the frame.
    static constexpr int kExecutionOrder = 100;
    // Slower than this the body stands.
    static constexpr float kStillSpeed = 0.1f;

    static void describe(engine::TypeBuilder<PlayerCharacter>& t);
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    BodyMoveState moveState() const;

    // --- settings
    // The player's body (nearest player above, else the player singleton); its camera (the player's).
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Camera> MainCamera_;
    // The camera that draws the weapon in hand over the world (the sights'); off in third person.
    engine::Ref<engine::Camera> weaponCamera;
    engine::Ref<engine::Object> thirdPersonModel;
    engine::Ref<engine::Object> firstPersonLegs;
    engine::Ref<engine::Animator> PlayerModelAnim;
    engine::Ref<engine::Animator> LegsAnim;
    // The carried-weapon models (this object's when not set).
    engine::Ref<ThirdPersonWeapons> ThirdPersonWeaponsComponent;
    // The layer of shown parts.
    int shownLayer = layer::Player;
    // How fast the body turns after the player's yaw, per second (share of the remaining angle).
    float turnSpeed = 12;
    // Back in first person, the legs wait this long so the camera has settled into the head.
    float legsShowDelay = 0.3f;
    // Seconds to ease the swimming pose in or out.
    float swimBlendTime = 0.4f;
    // Seconds to lie down or get up.
    float proneTime = 0.6f;

    // The weapon in hand and the pose of the arms. The weapon in hand sets them.
    BodyWeaponType weaponType = BodyWeaponType::Unarmed;
    BodyArmsState armsState = BodyArmsState::Ready;

    // --- state
    // When the view last came back to first person (set by the camera); never at first.
    float tpswitchTime = -engine::mathf::infinity;
    bool thirdPersonShown = false;
    bool legsShown = false;
    float bodyYaw = 0;
    float swimBlend = 0;
    float proneTransition = 0;

    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;

private:
    void setParameters();
    void place();
    void applyView(bool force);
    void lendToWeapons();
    void showCarriedWeapons();

    bool viewApplied_ = false;
};
