#pragma once
// One weapon in the player's hands: fire modes, the shot and its pellets, damage,
// recoil, reloading by magazine or shell by shell, melee, pull-and-release weapons
// and auto-fire. The inventory activates one weapon object at a time and calls
// InitializeWeapon when it becomes current; while active, the weapon reads the
// player's input, movement, condition and camera every frame.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "state/layers.h"

namespace engine {
class Animator;
class Light;
class MeshRenderer;
class ParticleSystem;
class AudioSource;
class Camera;
class CapsuleCollider;
class Object;
class Rigidbody;
class Transform;
}  // namespace engine

class AmmoText;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerCharacter;
class PlayerWeapons;
class SmoothMouseLook;

class WeaponBehavior : public engine::Component {
public:
    // Every layer but ray-ignore and aim assist: what the auto-fire probe sees.
    static constexpr int kFinalMask = ~(layer::bit(layer::IgnoreRaycast) | layer::bit(layer::AimAssist));
    // The reload times' "nothing recorded".
    static constexpr float kNoReload = -16;

    static void describe(engine::TypeBuilder<WeaponBehavior>& t);
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void InitializeWeapon();
    // Gates, times and starts one shot; the rate limit lives here, so callers may call it every frame.
    // True when a shot went.
    bool Fire();
    engine::Routine FireOneShot();
    engine::Routine Reload();
    engine::Vector3 SprayDirection();
    void HitObject(const engine::RaycastHit& hit, engine::Vector3 directionArg, bool isSecondCast);
    void WeaponKick();
    // Starts a reload when one may start now; the movement calls it as a sprint begins.
    bool CheckForReload();
    void CancelWeaponPull(bool neutralAnim);
    void PlayerAltAutoFireSources(double playTime);

    // The weapon's layer-0 state is far enough along for the next action.
    bool busy() const;
    bool isGun() const { return meleeSwingDelay == 0; }
    bool magazineReload() const { return bulletsToReload == bulletsPerClip; }
    bool reloading() const;

    // --- identity and inventory
    bool haveWeapon = false;
    bool cycleSelect = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    int weaponNumber = 0;
    bool unarmed = false;
    bool dropWillDupe = false;
    engine::TemplateRef weaponDropObj;

    // --- ammunition
    bool doReload = true;
    bool nonReloadWeapon = false;
    int ammo = 150;
    int bulletsLeft = 0;
    int bulletsPerClip = 30;
    int bulletsToReload = 50;
    int maxAmmo = 999;
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;

    // --- damage and reach
    int damage = 10;
    float damageAmt = 0;
    int force = 200;
    float range = 100;
    float rangeAmt = 0;
    int projectileCount = 1;
    int hitCount = 0;
    int bulletMask = ~0;
    int liquidMask = ~0;

    // --- timing
    float fireRate = 0.097f;
    float shootStartTime = -16;  // the last shot: written by Fire, reset on enable; read by the sights' push-back
    float readyTime = 0.6f;
    float offhandThrowReadyMod = 0.4f;
    float readyTimeAmt = 0;
    float startTime = 0;
    float recoveryTimeAmt = 0.4f;
    float recoveryTime = 0;
    float reloadTime = 1.75f;
    float reloadLastTime = 1.2f;
    float reloadStartTime = 0;
    float reloadEndTime = 0;
    float reloadLastStartTime = 0;
    bool lastReload = false;
    bool sprintReloadState = false;

    // --- fire modes and trigger state
    bool fireModeSelectable = false;
    bool fireModeState = false;
    bool semiAuto = false;
    bool semiState = false;
    bool burstFire = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool burstState = false;
    int burstShotsFired = 0;
    bool burstHold = false;
    bool canShoot = true;
    bool shooting = false;
    bool cantFireState = false;
    bool waterFireState = false;
    bool fireableUnderwater = true;
    bool disableFiring = false;
    bool silentShots = false;  // unheard shots: Fire sets it for a swing, else the gun's own value
    bool initialSilentShots = false;
    bool sprintState = false;
    bool sprintAnimState = false;
    bool hideAnimState = false;
    bool PistolSprintAnim = false;
    bool putAway = false;  // empty and without a magazine: hidden, and it cannot fire

    // --- fire on release and projectiles
    bool fireOnRelease = false;
    bool fireOnReleaseState = false;
    bool doReleaseFire = false;
    bool pullAnimState = false;
    bool releaseAnimState = false;
    float pullTime = 0.5f;
    float releaseTime = 0.5f;
    float pullTimer = 0.5f;
    float releaseTimer = 0.5f;
    float maxHoldTime = 3;
    float fireHoldTimer = 0;
    float fireHoldMult = 0;
    float pullBackAmt = 0;
    bool doCamPullAnim1 = false, doCamPullAnim2 = false;
    float CamPullAnim1speed = 1, CamPullAnim2speed = 1;
    bool doCamReleaseAnim1 = false, doCamReleaseAnim2 = false;
    float CamReleaseAnim1speed = 1, CamReleaseAnim2speed = 1;
    int projectilePoolIndex = 0;
    float projSpawnForward = 0.5f;
    engine::Ref<engine::Object> projectile;
    engine::Ref<engine::Rigidbody> projBody;
    float projectileForce = 0;
    bool pullProjectileForce = false;
    float minimumProjForce = 1.5f;
    float projectileForceAmt = 0;
    float projRotUp = 0, projRotSide = 0;
    float fuseTime = 2;
    bool isOffhandThrow = false;
    int tpWeaponAnimType = 0;

    // --- melee
    float meleeSwingDelay = 0;
    float tpMeleeSwingDelay = 1;
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100;
    bool allowDownwardMelee = true;
    bool meleeIfNoAmmo = false;
    float lastMeleeTime = 0;
    bool meleeActive = false;  // the offhand melee swing: written only by this weapon's frame and melee routine
    bool meleeBlendState = false;
    bool swingSide = false;
    bool zoomIsBlock = false;
    float blockDefenseAmt = 0.5f;
    float blockCoverage = 0.45f;
    bool onlyBlockMelee = false;
    bool shootFromBlock = false;
    bool hitCancelsBlock = true;
    bool slomoBackstab = true;
    engine::AssetRef<engine::AudioClip> blockSound;

    // --- spread and recoil
    float shotSpread = 0;
    float shotSpreadAmt = 0;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f;
    float aimDirRecoilIncrease = 2;
    int bulletsJustFired = 0;
    bool useWeaponKick = true;
    float kickUp = 7, kickSide = 2, kickRoll = 15;
    float kickUpAmt = 0, kickSideAmt = 0, kickRollAmt = 20;
    engine::Quaternion kickRotation = engine::Quaternion::identity();
    float randZkick = 0;
    float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;
    bool useViewClimb = false;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;

    // --- aiming pose, read by the sights
    bool canZoom = true;
    bool showAimingCrosshair = false;
    float zoomFOV = 55;
    float zoomFOVTp = 0;
    float zoomFOVDz = 53;
    float zoomSensitivity = 0.3f;
    bool fpZoomForTp = false;  // aiming in third person looks through the sights in first person
    float unzoomXPosition = -0.02f, unzoomYPosition = 0.0127f, unzoomZPosition = 0;
    float zoomXPosition = -0.07f, zoomYPosition = 0.032f, zoomZPosition = 0;
    float backstabXPosition = -0.07f, backstabYPosition = 0.032f, backstabZPosition = 0;
    float backstabRoll = 30, blockRoll = 30;
    float crouchWalkYPosition = -0.01f, crouchYPosition = -0.005f, crouchXPosition = -0.005f;
    float walkYPosition = -0.008f;
    float sprintXPosition = 0.075f, sprintYPosition = 0.0075f, sprintZPosition = 0;
    engine::Vector3 walkBobAngles = engine::Vector3::one(), walkBobPosition = engine::Vector3::one();
    engine::Vector3 sprintBobAngles = engine::Vector3::one(), sprintBobPosition = engine::Vector3::one();
    engine::Vector3 zoomBobAngles = engine::Vector3::one(), zoomBobPosition = engine::Vector3::one();
    engine::Vector3 crouchBobAngles = engine::Vector3::one(), crouchBobPosition = engine::Vector3::one();
    engine::Vector3 proneBobAngles = engine::Vector3::one(), proneBobPosition = engine::Vector3::one();
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
    float idleSwayAmt = 1, swimIdleSwayAmt = 1, zoomIdleSwayAmt = 1;
    float rollSwayAmt = 30, strafeRoll = 0.5f;
    float strafeSideUnzoom = 0.5f, strafeSideZoom = 0.2f, strafeSideSprint = 0.2f;
    // The free-aim window: half its width, and how far the weapon may turn up and down in it.
    float horizontalDZ = 48, verticalDZUpper = 31, verticalDZLower = 12;
    engine::Vector3 gunAnglesTarget;
    engine::Vector3 gunAngles;
    engine::Vector3 gunAngleVel;
    float weapRollAmt = 0, weapRollAmtSmoothed = 0, rollAngleVel = 0, strafeSmoothed = 0;
    float rollRot = 0, initialRollAngle = 0;
    engine::Vector3 weaponMeshInitalPos;  // taken from the model on its first posed frame
    engine::Ref<engine::Object> shotOrigin;  // the model rolls about it

    // --- shot geometry
    engine::Vector3 direction;
    engine::Vector3 weaponLookDirection{0, 0, 1};  // written by this weapon's frame; the smoke follows it
    engine::Vector3 lookDirection;
    float playerProjDist = 0;
    float timet = 0;

    // --- muzzle flash, light and smoke, shells, flashlight
    engine::Ref<engine::Object> muzzleFlash;
    engine::Ref<engine::MeshRenderer> FPmuzzleRenderer, TPmuzzleRenderer, muzzleRendererComponent;
    engine::Color muzzleFlashColor{1, 1, 1, 0};
    float muzzleFlashReduction = 6.5f;
    engine::Ref<engine::Object> muzzleLightObj;
    engine::Ref<engine::Light> muzzleLightComponent;
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100;
    bool useMuzzleSmoke = true;
    engine::Ref<engine::ParticleSystem> muzzleSmokeParticles;
    engine::Color muzzleSmokeColor{1, 1, 1, 1};
    float muzzleSmokeAlpha = 0.25f;
    engine::Vector3 muzzleSmokeOffset;
    float smokeForward = 0.15f;
    engine::Ref<engine::Object> thirdPersonSmokePos;
    engine::Ref<engine::ParticleSystem> barrelSmokeParticles;
    int barrelSmokeShots = 0;
    engine::Vector3 barrelSmokeOffset;
    float barrelSmokeDuration = 0.35f;
    bool barrelSmokeActive = false;
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    engine::Ref<engine::Object> shell;
    engine::Ref<engine::Object> shellEjectPosition, shellEjectPositionZoom, shellEjectPositionTP, shellEjectPos;
    engine::Vector3 shellEjectDirection;
    engine::Vector3 shellScale{1, 1, 1};
    float shellEjectDelay = 0;
    float shellForce = 0.2f;
    float shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    bool useLight = false;
    bool useZoomSwitch = false;
    engine::Ref<engine::Object> lightBaseObj;
    bool flipLightFacing = false;
    bool lightOn = false;
    engine::Ref<engine::MeshRenderer> lightConeMesh;
    engine::Ref<engine::Light> spot, point;

    engine::Routine MuzzFlash();
    engine::Routine BarrelSmoke();
    engine::Routine SpawnShell();

    // --- audio: at least three sources on the weapon object
    engine::Ref<engine::AudioSource> firefx, otherfx, autoFireAsource1, autoFireAsource2;
    engine::AssetRef<engine::AudioClip> fireSnd, meleeSnd, reloadSnd, reloadLastSnd, noammoSnd, readySnd, pullSnd;
    float fireVol = 0.9f;
    float firePitch = 1;
    double nextFireTime = 0;
    double lastFireTime = 0;
    double schedulingTime = 0.1;
    double firingPauseMinimumTime = 0.05;
    double time = 0;
    double oldTime = 0;
    float oldTimeChecked = 0;
    bool audioDisabled = false;
    bool curAutofireAsource = false;

    // --- animation controllers and the weapon model
    engine::Ref<engine::Object> weaponMesh;
    engine::Ref<engine::Animator> AnimatorComponent;
    engine::Ref<engine::Animator> WeaponAnimatorComponent;
    engine::Ref<engine::Animator> CameraAnimatorComponent;
    // The third-person body's controllers: the body's own (the body lends it when not set) and optional
    // ones for pistol, shotgun and bow moves. Each is told only when it is there and has a controller.
    engine::Ref<engine::Animator> PlayerModelAnim, tpPistolAnim, tpShotgunAnim, tpBowAnim;
    bool tpUseShotgunAnims = false;

    // --- links, taken on creation and again on selection
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<PlayerCharacter> PlayerCharacterComponent;  // the body hands itself over as it starts
    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<AmmoText> AmmoText1, AmmoText2;
    engine::Transform* mainCamTransform = nullptr;

private:
    void cacheReferences();
    void takeAudioSources();
    bool thirdPerson() const;
    bool zoomedGun() const;
    float now() const;

    // The frame's rules, in frame order.
    void updateReadiness(float horizontal, float vertical);
    void updateSprintPose();
    void updateTriggerUp();
    void updateFireMode();
    void superviseReload();
    void requestReload();
    void updatePull();
    void updateOffhandMelee();
    void dispatchTrigger();
    void updateAmmoDisplay();
    void updatePitch();
    // Late in the frame: the model's roll and the weapon's smoothed angles.
    void updatePose();

    void updatePutAway();
    // The muzzle's share of selection and of the frame.
    void initializeMuzzle();
    void updateMuzzle();
    void updateFlashlight();
    void showFlashlight();
    // The camera-relative spot of a smoke puff, as the muzzle and barrel smoke place it.
    engine::Vector3 smokeSpot(engine::Vector3 offset, bool aimedPlacement) const;

    bool mayStartReload() const;
    void cancelReload();
    void completeReloadEarly();
    void playOnOtherfx(const engine::AssetRef<engine::AudioClip>& clip);
    void setModelTrigger(engine::Name trigger);
    void setCameraTrigger(engine::Name trigger, float speed = 1);
    // The body's share: its weapon type and arms pose each frame, and its moves.
    void updateBodyPose();
    void setBodyTrigger(engine::Name trigger) const;
    static void setBodyTrigger(engine::Animator* body, engine::Name trigger);
    bool proneBody() const;
    void hitScan(const engine::RaycastHit& hit, engine::Vector3 directionArg);
    void drawTracer(engine::Vector3 to) const;
    engine::Vector3 tracerStart() const;
    void launchProjectile(engine::Vector3 cameraPos, engine::Vector3 cameraForward, engine::Quaternion cameraRotation,
                          float playerToCamera);
    void swing(engine::Vector3 cameraPos, engine::Vector3 cameraForward);

    float horizontal_ = 0;
    float vertical_ = 0;
    double lastFireRequest_ = -1e9;  // the clock at the last Fire() that reached the rate check
    double olderTime_ = 0;           // the audio-clock sample before `oldTime`
    std::uint64_t oldTimeFrame_ = 0;  // the frame `oldTime` was taken in
    bool meshRestTaken_ = false;
};
