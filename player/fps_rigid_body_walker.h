#pragma once
// Moves the player's rigid body: walking, sprinting with stamina, crouch and
// prone with clearance checks, jumping and landing, fall damage, step-up,
// slopes, ladders, swimming and drowning, leaning, and riding platforms.
// Stance toggles and jumps are read every frame; the body is moved every
// physics step by velocity changes.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "state/layers.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class Object;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace platform {
class RadialBlur;
}

class CameraControl;
class WeaponPivot;
class Footsteps;
class FPSPlayer;
class InputControl;
class SmoothMouseLook;

enum class sprintType { hold = 0, toggle = 1, both = 2 };

template <>
struct engine::EnumNames<sprintType> {
    static constexpr EnumEntry entries[] = {{"hold", 0}, {"toggle", 1}, {"both", 2}};
};

class FPSRigidBodyWalker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FPSRigidBodyWalker>& t);
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

    void CalculateFallingDamage(float fallDistance);
    void AnimatedCross(float smoothspeed);

    // --- settings
    float walkSpeed = 4;
    float sprintSpeed = 9;
    float swimSpeed = 4;
    float jumpSpeed = 4;
    float climbSpeed = 4;
    float moveSpeedMult = 1;
    float InputLerpSpeed = 12;
    float diagonalStrafeAmt = 0.7071f;
    float backwardSpeedPercentage = 0.6f;
    float crouchSpeedPercentage = 0.55f;
    float proneSpeedPercentage = 0.45f;
    float strafeSpeedPercentage = 0.8f;
    bool zoomSpeed = false;
    float zoomSpeedPercentage = 0.6f;
    bool allowSprinting = true;
    sprintType sprintMode = sprintType::both;
    bool limitedSprint = true;
    float staminaForSprint = 5;
    bool sprintRegenWait = true;
    float sprintRegenTime = 3;
    bool catchBreathSound = true;
    bool forwardSprintOnly = true;
    bool sprintReload = false;
    bool jumpCancelsSprint = false;
    bool allowProne = true;
    bool allowJumping = true;
    bool allowCrouch = true;
    bool allowLeaning = true;
    float leanDistance = 0.75f;
    float standLeanAmt = 1;
    float crouchLeanAmt = 1;
    engine::Ref<engine::Object> leanObj;
    bool lowerGunForClimb = true;
    bool lowerGunForSwim = true;
    bool lowerGunForHold = true;
    bool jumpingAnims = true;
    float holdBreathDuration = 15;
    float drownDamage = 7;
    int slopeLimit = 40;
    float maxStepHeight = 0.8f;
    float stepDelay = 0.1f;
    bool lowerMoveFriction = true;
    float verticalSpeedLimit = 9;
    float fallDamageThreshold = 5.5f;
    float fallDamageMultiplier = 2;
    float antiBunnyHopFactor = 0.35f;
    float crouchDelay = 0.57f;
    float proneDelay = 0.8f;
    float standingCamHeight = 0.89f;
    float crouchingCamHeight = 0.45f;
    float proneCamHeight = -0.2f;
    float standingCapsuleheight = 2;
    float crouchingCapsuleHeight = 1.25f;
    float eyeHeight = -0.4f;
    // The clearance checks must not find the player's own body and lean collider.
    int clipMask = engine::kDefaultRaycastLayers & ~layer::bit(layer::Player) & ~layer::bit(layer::Lean);
    engine::Ref<engine::Object> mainObj;
    engine::Ref<engine::Object> CameraObj;
    engine::Ref<engine::Object> weaponObj;
    engine::Ref<engine::Camera> MainCamera_;

    // The player's voice: the jump, the gasp after a dive, catching breath after a long run.
    engine::AssetRef<engine::AudioClip> jumpfx, gasp, catchBreath;

    // --- state read and written by the rest of the player
    float inputX = 0;
    float inputY = 0;
    float inputXSmoothed = 0;
    float inputYSmoothed = 0;
    float speed = 0;
    bool grounded = false;
    bool jumping = false;
    bool jumpBtn = true;
    bool jumpfxstate = true;
    bool falling = false;
    float fallingDistance = 0;
    float airTime = 0;
    float landStartTime = 0;
    bool landState = false;
    engine::AssetRef<engine::AudioClip> landfx;
    bool crouched = false;
    bool prone = false;
    bool proneMove = false;
    bool moving = false;
    bool crouchState = false;
    bool proneState = false;
    bool crouchRisen = false;
    bool proneRisen = false;
    float midPos = 0.89f;
    float camDampSpeed = 0.1f;
    bool sprintActive = false;
    bool canRun = true;
    bool cancelSprint = false;
    float sprintStopTime = 0;
    float staminaForSprintAmt = 5;
    bool staminaDepleted = false;
    bool breathFxState = false;
    bool climbing = false;
    bool noClimbingSfx = false;  // climbing without the climbing footsteps (ledges, silent ladders)
    bool swimming = false;
    bool inWater = false;
    bool belowWater = false;
    bool holdingBreath = false;
    bool drowning = false;
    bool canWaterJump = true;
    float swimStartTime = 0;
    float diveStartTime = 0;
    bool hideWeapon = false;
    bool holdingObject = false;
    float dropTime = 0;
    float leanAmt = 0;
    float leanPos = 0;
    bool playerParented = false;
    bool parentState = false;
    bool rayTooSteep = false;
    bool capsuleTooSteep = false;
    float playerHeightMod = 0;
    engine::Vector3 eyePos;
    // The main camera's radial blur, shown exactly while a sprint is requested; fetched from the main
    // camera's object on start (none: skipped).
    engine::Ref<platform::RadialBlur> RadialBlurComponent;
    // The crosshair scale, grown while sprinting.
    float CrossScale_ = 0.6f;

    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<engine::SphereCollider> sphereCol;
    engine::Ref<engine::CapsuleCollider> leanCol;
    engine::Ref<engine::Rigidbody> RigidbodyComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<engine::Animator> CameraAnimatorComponent;
    engine::Ref<WeaponPivot> WeaponPivotComponent;  // plays the weapon's jump and landing
    // The landing clips by ground come from here; no footstep component, no landing sound.
    engine::Ref<Footsteps> FootstepsComponent;

    // --- internal values, kept public for the tests and the developer menu
    float capsuleCheckRadius = 0.45f;
    float capsuleCastHeight = 0.9f;
    float rayCastHeight = 2.6f;
    float sprintDelay = 0.4f;
    float sprintStart = -2;
    float sprintEnd = 0;
    bool sprintStartState = false;
    bool sprintEndState = false;
    bool sprintStopState = true;
    float lastCrouchTime = 0;
    float lastProneTime = 0;
    float jumpTimer = 0;
    float lastStepTime = 0;
    float stepDist = 0;
    float speedAmtX = 1;
    float speedAmtY = 1;
    float crouchSpeedAmt = 1;
    float proneSpeedAmt = 1;
    float zoomSpeedAmt = 1;
    float limitStrafeSpeed = 1;
    bool frictionState = false;
    bool hideState = false;
    float swimmingVerticalSpeed = 0;
    float drownStartTime = 0;
    float fallStartLevel = 0;
    float lowpos = 0;
    float verticalSpeedAmt = 4;
    int maxVelocityChange = 5;
    float cameraSmoothSpeedAmt = 0;
    engine::Vector3 moveDirection;
    engine::Vector3 velocityChange;

private:
    // Frame step.
    void updateProbePoints();
    void updateStepProbes();
    bool roomToStand() const;
    bool roomToStandFromCrouch() const;
    bool roomToCrouch() const;
    void turnWithCamera();
    void updateCrouch(const InputControl& input);
    void updateProne(const InputControl& input);
    float cameraHeightAboveBody() const;
    void updateProneRisen();
    void updateCrouchRisen();
    void setCrossScales(float crosshair, float hitmarker);
    void updateFriction();
    void updateJump(const InputControl& input);
    void playLanding();
    static inline const engine::Name kCamJump{"CamJump"};
    static inline const engine::Name kCamLand{"CamLand"};
    void triggerCamera(engine::Name trigger);
    WeaponPivot* weaponPivot();

    // Physics step.
    void readMoveInput(const InputControl& input, float pitch, float dt);
    void updateWeaponLowering();
    void stepUp();
    void land();
    void updateSprint(const InputControl& input);
    void updateStamina();
    void updateSpeed(float dt);
    void updateStanceHeight(float dt);
    void updateLean(const InputControl& input);
    void updateAirborne();
    void climbAndSwim(float pitch);
    void updateDrowning();
    void checkGround();
    void checkSlope();
    void applyMoveForce(const InputControl& input);
    void applyGravity(const InputControl& input);
    bool swimBottomBelow() const;
    // Riding is parenting: the physics service moves a body whose parent was moved.
    void attachTo(engine::Object& platform);
    void detachFromPlatform();
    bool contactBelowFeet(const engine::Vector3& point) const;
    float capsuleBottom() const;
    float currentPitch() const;
    float hitPoints() const;
    void playClip(const engine::AssetRef<engine::AudioClip>& clip, float volume) const;

    engine::Vector3 worldUp_{0, 1, 0};
    // Clearance probe points, refreshed every frame.
    engine::Vector3 probeBase_, standTop_, crouchTop_;
    // Physics-step probe points.
    engine::Vector3 p1_, p2_, sweepBase_, sweepHeight_;
    float capsuleCastDist_ = 0.5f;
    engine::Vector3 velocity_;
    float leanVelocity_ = 0;
    engine::Ref<engine::Object> platform_;
};
