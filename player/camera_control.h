#pragma once
// Places the player's head and camera each frame: the smoothed player position at
// the stance height, the animated bob, jump and landing offsets, the strafe, lean
// and look roll, the landing dip that lowers the weapon, and the optional
// third-person camera that orbits the player and keeps out of walls.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Animator;
class Object;
class Transform;
}  // namespace engine

class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class Ironsights;
class PlayerCharacter;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WorldRecenter;

class CameraControl : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CameraControl>& t);
    void onStart() override;
    void onLateUpdate() override;  // after the camera's animation has posed this frame

    // The angle reduced modulo 360 (sign kept), then clamped to min ... max.
    static float ClampAngle(float angle, float min, float max);
    // How far the third-person camera must pull in from `direction` to stay out of walls (0 or negative).
    float AdjustLineOfSight(const engine::Vector3& target, const engine::Vector3& direction);

    // --- settings
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Object> weaponObj;  // taken from the player on start-up
    engine::Ref<engine::Object> gun;        // the weapon in hand
    float camSmoothSpeed = 0.075f;          // smooth time of the position following; step-ups raise it
    float movingTime = 0;                   // within 0.75 s of this, no smoothing and no weapon dip
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    bool thirdPersonActive = false;
    bool constantLooking = false;
    engine::Vector2 offset;  // third-person offset: sideways, up
    float minZoom = 1.45f;
    float maxZoom = 10;
    float verticalMin = -25;
    float verticalMax = 85;
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    int clipMask = engine::kDefaultRaycastLayers;
    bool viewUnderwater = false;
    engine::Vector3 CameraAnglesAnim;  // degrees, driven by the camera's own animation

    // --- references found on start-up
    engine::Transform* myTransform = nullptr;
    engine::Transform* playerTransform = nullptr;  // refreshed every frame from playerObj
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    engine::Ref<engine::Animator> AnimatorComponent;
    // Each is read only while set: a scene may leave out the weapons.
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<GunSway> GunSwayComponent;
    engine::Ref<WorldRecenter> WorldRecenterComponent;
    engine::Ref<PlayerCharacter> PlayerCharacterComponent;

    // --- state
    engine::Vector3 targetPos;
    engine::Vector3 tempLerpPos;
    engine::Vector3 camPos;
    float lerpSpeedAmt = 0;
    float dampOrg = 0;
    float stancePos = 0;
    float stancePosAmt = 0;
    float returnSpeedAmt = 4;
    float rollAmt = 0;
    float lookRollAmt = 0;
    float deltaAmt = 0;
    engine::Vector3 tempCamAngles;
    bool landState = false;
    float landStartTime = 0;
    float landTime = 0.35f;
    float landAmt = 1;
    float landValue = 0;
    float gunDown = 0;

    float horizontal = 0;
    float vertical = 0;
    float zoomDistance = 0;
    float previousZoomDist = 0;
    bool zoomState = false;
    float smoothedDistance = 0;
    float targetDistance = 0;
    float currentDistance = 0;
    engine::Vector3 direction;
    engine::Quaternion camRotation;
    engine::Vector3 targetPos2;
    engine::Vector2 offsetAmt;
    bool tpState = false;
    bool tpSwitching = false;
    bool tpScopeState = false;
    float tpPressTime = 0;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    bool angleState = false;
    engine::RaycastHit hit;

private:
    engine::Transform* head() const;
    bool playerZoomed() const;
    WeaponBehavior* currentWeapon() const;
    bool weaponReady() const;
    void connectPlayerSeams();

    void followPlayer(float dt);
    void placeFirstPerson();
    void rollCamera(float dt);
    void updateLandingDip();

    void updateViewToggle(const InputControl& input);
    void updateScope();
    void enterThirdPerson();
    void finishReturnToFirstPerson();
    void restoreFirstPerson();
    void updateThirdPerson(const InputControl* input);
    bool playerIdle(const InputControl* input) const;
    void placeThirdPerson(bool orbitOnly);

    engine::Vector3 lerpVelocity_;
    float dampVelocity_ = 0;
    float distanceVelocity_ = 0;
    bool pressBeganInThirdPerson_ = false;
};
