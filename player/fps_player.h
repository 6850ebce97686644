#pragma once
// The player's condition and every player-facing rule that is not movement, look
// or weapon handling: health and its read-outs, the one damage entry, pain,
// death and the hand-over to the level's failure sequence, healing and
// regeneration, hunger and thirst, bullet time, pause and the in-game menu,
// the zoom state, crosshair and hit marker, and the use action.
//
// The weapons' impact effects, the NPC registry and the developer menu are referred
// to below as plain components, set by the scene; until their classes exist, the
// rules that read them run as if they were absent.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {
class AudioSource;
class Collider;
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class AI;
class CameraControl;
class FPSRigidBodyWalker;
class HealthText;
class HungerText;
class InputControl;
class Ironsights;
class LevelLoadFade;
class MainMenu;
class NPCRegistry;
class PainFade;
class PlayerWeapons;
class SmoothMouseLook;
class ThirstText;
class WeaponBehavior;
class WeaponEffects;
class WeaponPivot;
class WorldRecenter;

class FPSPlayer : public engine::Component {
public:
    static engine::ProcessStatic<engine::Ref<FPSPlayer>> Instance_;


    static void describe(engine::TypeBuilder<FPSPlayer>& t);
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // The one damage entry: soldiers, hazards, explosions and falls all come here.
    void ApplyDamage(float damage, engine::Transform* attacker = nullptr, bool isMeleeAttack = false);
    void HealPlayer(float healAmt, bool isHungryThirsty = false);
    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    void Die();
    void RestartMap();
    // Start it on this component: startRoutine(ActivateBulletTime(seconds)).
    engine::Routine ActivateBulletTime(float duration);
    void UpdateHitTime();
    void UpdateHitmarker();
    void UpdateReticle(bool reticleType);

    bool dead() const { return hitPoints < 1; }

    // --- references
    engine::Ref<engine::Camera> MainCamera_;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<WorldRecenter> WorldRecenterComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<engine::Object> weaponObj;
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, set by the inventory
    engine::Ref<WeaponPivot> WeaponPivotComponent;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;  // on weaponObj
    engine::Ref<MainMenu> MainMenuComponent;  // the in-game developer menu
    engine::Ref<engine::Object> NPCMgrObj;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<AI> AIComponent;  // the soldier last found under the use ray

    engine::Ref<engine::Object> painFadeObj;
    engine::Ref<PainFade> painFadeComponent;
    engine::Ref<engine::Object> levelLoadFadeObj;
    engine::Ref<LevelLoadFade> levelLoadFadeRef;
    engine::Ref<engine::Object> canvasObj;
    engine::Ref<engine::Object> healthUiObj, healthUiObjShadow;
    engine::Ref<engine::Object> ammoUiObj, ammoUiObjShadow;
    engine::Ref<engine::Object> hungerUiObj, hungerUiObjShadow;
    engine::Ref<engine::Object> thirstUiObj, thirstUiObjShadow;
    engine::Ref<engine::Object> helpGuiObj, helpGuiObjShadow;
    engine::Ref<engine::Object> waveUiObj, waveUiObjShadow;
    engine::Ref<engine::Object> warmupUiObj, warmupUiObjShadow;
    engine::Ref<HealthText> HealthText1, HealthText2;
    engine::Ref<engine::Text> healthUiText;
    engine::Ref<HungerText> HungerText1, HungerText2;
    engine::Ref<engine::Text> HungerUIText;
    engine::Ref<ThirstText> ThirstText1, ThirstText2;
    engine::Ref<engine::Text> ThirstUIText;
    engine::Ref<engine::Object> crosshairUiObj;
    engine::Ref<engine::Image> crosshairUiImage;
    engine::Ref<engine::RectTransform> crosshairUiRect;
    engine::Ref<engine::Object> hitmarkerUiObj;
    engine::Ref<engine::Image> hitmarkerUiImage;
    engine::Ref<engine::RectTransform> hitmarkerUiRect;
    engine::Ref<engine::AudioSource> otherfx;    // pain, death, block and bullet-time sounds
    engine::Ref<engine::AudioSource> hitmarkfx;  // the hit-marker tick
    engine::Ref<engine::Object> ParticelEyes;    // where soldiers aim

    // --- health and damage
    float hitPoints = 100;
    float maximumHitPoints = 200;
    bool invulnerable = false;
    bool showHealth = true;
    bool showAmmo = true;
    bool showHpUnderZero = true;
    bool removePrefabRoot = false;
    bool regenerateHealth = false;
    float maxRegenHealth = 100;
    float healthRegenDelay = 7;
    float healthRegenRate = 25;
    float timeLastDamaged = 0;
    float gotHitTimer = -1;
    engine::Color PainColor = engine::Color::white();
    engine::Color painFadeColor;
    float painScreenKickAmt = 0.016f;
    engine::Ref<engine::Object> blockParticles;
    float blockParticlesPos = 0;
    bool blockState = false;
    float blockAngle = 0;
    engine::AssetRef<engine::AudioClip> painLittle, painBig, painDrown, die, dieDrown;
    engine::AssetRef<engine::AudioClip> enterBulletTimeFx, exitBulletTimeFx, hitMarker;

    // --- hunger and thirst: both count up from 0 (satisfied) to their maximum
    bool usePlayerHunger = false;
    float maxHungerPoints = 100;
    float hungerInterval = 7;
    float hungerPoints = 0;
    float lastHungerTime = 0;
    float lastStarveTime = 0;
    float starveInterval = 3;
    float starveDmgAmt = -5;
    bool usePlayerThirst = false;
    float maxThirstPoints = 100;
    float thirstInterval = 7;
    float thirstPoints = 0;
    float lastThirstTime = 0;
    float lastThirstDmgTime = 0;
    float thirstDmgInterval = 3;
    float thirstDmgAmt = -5;

    // --- time control, pause and menu
    bool allowBulletTime = true;
    bool bulletTimeActive = false;
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2;
    bool bullettimefxstate = false;
    float initialFixedTime = 0.02f;
    bool pauseHidesCursor = true;
    bool paused = false;
    float pauseTime = 0;
    bool menuDisplayed = false;
    float menuTime = 0;
    bool restarting = false;
    bool showHelpText = true;

    // --- zoom, crosshair and hit marker
    // Aiming down the sights. Set and cleared by the aim input (FPSPlayer); also cleared by a reload start,
    // a weapon switch and the walker's sprint.
    bool zoomed = false;
    float zoomStart = -2;
    float zoomEnd = 0;
    bool zoomStartState = false;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;
    bool zoomBtnState = true;
    float zoomStopTime = 0;
    bool dzAiming = false;
    bool raycastCrosshair = false;
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    bool crosshairTextureState = false;
    bool useSwapReticle = true;
    std::string aimingReticle, hitmarkerReticle, pickupReticle, swapReticle, noPickupReticle;
    std::string pickupTex;
    engine::Color reticleColor = engine::Color::white();
    engine::Color initialReticleColor = engine::Color::white();
    engine::Color pickupReticleColor{1, 1, 1, 0.95f};
    engine::Color hitmarkerColor{0, 1, 0, 0.7f};
    float hitTime = -10;
    bool hitMarkerState = false;
    engine::Vector3 camCrosshairPos{0.5f, 0.5f, 0};

    // --- use action
    int rayMask = engine::kDefaultRaycastLayers;
    float reachDistance = 2.1f;
    float usePressTime = 0;
    float useReleaseTime = -8;
    bool useState = false;
    bool pressButtonUpState = false;
    bool pickUpBtnState = true;
    engine::Ref<engine::Collider> objToPickup;
    engine::RaycastHit hit, hit2;
    bool canBackstab = false;
    float moveCommandedTime = 0;

private:
    void fetchHud();
    void startPainFlash(engine::Color color);
    void showHealthReadout();
    void playOnce(const engine::Ref<engine::AudioSource>& source, const engine::AssetRef<engine::AudioClip>& clip);
    void kickView(float damage);
    void playPain(const engine::AssetRef<engine::AudioClip>& clip);
    void stopMovement();

    void updateMenu(const InputControl& input);
    void updatePause(const InputControl& input);
    void updateBulletTime(const InputControl& input);
    void updateRegeneration();
    struct Need;
    static const Need kHunger;
    static const Need kThirst;
    void updateNeed(const Need& need);
    template <class Readout>
    void stepNeed(const Need& need, float amount, float Readout::*shownValue, const engine::Ref<Readout>& readout,
                  const engine::Ref<Readout>& shadow, const engine::Ref<engine::Text>& text);
    void updateZoom(const InputControl& input);
    void updateCrosshairColor();
    void updateUseEdges(const InputControl& input);
    void updateUseRay(const InputControl& input);
    void commandSoldier(AI& soldier, bool freshPress);
    void orderFollowers(engine::Vector3 from, engine::Vector3 direction, bool freshPress);
    void placeCrosshair();
    void restoreAimingReticle();
    void showHitmarker(bool shown);

    // Set when the failure sequence has been handed over, so a second "Die" cannot start another.
    bool failureStarted_ = false;
    // The collider the last reach ray hit, kept as a weak reference: `hit` holds a plain pointer.
    engine::Ref<engine::Collider> lastReachCollider_;
    std::vector<engine::Ref<engine::Image>> hitmarkerImages_;  // the marker and its children, found once
    engine::RoutineHandle painFlash_;
};
