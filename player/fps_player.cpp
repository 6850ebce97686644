/*
 * Brings the player component to life: it registers the scene-editable fields, resolves the
 * components it works with, and sets the order of each frame's rules. onStart fills the references
 * first, then the global state such as time scale and layer collisions, and ends with the HUD,
 * where fetchHud caches the widgets and seeds their values. onUpdate passes the input component to
 * the menu, pause, zoom and use steps, while regeneration, hunger and thirst run even without one.
 * Nearly every reference is checked for null before use, so a scene may leave out HUD parts or
 * weapons.
 */
#include "player/fps_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "npc/npc_registry.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_text.h"
#include "player/hunger_text.h"
#include "player/input_control.h"
#include "player/level_load_fade.h"
#include "player/main_menu.h"
#include "player/pain_fade.h"
#include "player/smooth_mouse_look.h"
#include "player/player_hud.h"
#include "player/thirst_text.h"
#include "player/world_recenter.h"
#include "state/layers.h"
#include "state/pref_store.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_effects.h"
#include "weapons/weapon_pivot.h"

using engine::Time;

ENGINE_REGISTER_COMPONENT(FPSPlayer);

// Shared by the whole process and set in onCreate, so with two players the one created last is the
// one found here.
engine::ProcessStatic<engine::Ref<FPSPlayer>> FPSPlayer::Instance_;

namespace {

// Player against shells, shells against each other, and stuck arrows against what they must pass through.
constexpr int kIgnoredLayerPairs[][2] = {
    {layer::Player, layer::Shells},
    {layer::Shells, layer::Shells},
    {layer::StuckArrows, layer::IgnoreRaycast},
    {layer::StuckArrows, layer::Characters},
    {layer::StuckArrows, layer::Shells},
    {layer::StuckArrows, layer::Player},
    {layer::StuckArrows, layer::SightBlocker},
};

constexpr float kLevelStartFade = 1.5f;
constexpr int kWaveSurvivalGameType = 2;

}  // namespace

void FPSPlayer::describe(engine::TypeBuilder<FPSPlayer>& t) {
    // The string is the registered name and need not match the member: "_MainCamera" stands for
    // MainCamera_. When renaming a member, keep its string, or whatever refers to the field by
    // that name no longer finds it.
    t.field("_MainCamera", &FPSPlayer::MainCamera_)
        .field("InputComponent", &FPSPlayer::InputComponent)
        .field("IronsightsComponent", &FPSPlayer::IronsightsComponent)
        .field("FPSWalkerComponent", &FPSPlayer::FPSWalkerComponent)
        .field("WorldRecenterComponent", &FPSPlayer::WorldRecenterComponent)
        .field("MouseLookComponent", &FPSPlayer::MouseLookComponent)
        .field("CameraControlComponent", &FPSPlayer::CameraControlComponent)
        .field("weaponObj", &FPSPlayer::weaponObj)
        .field("WeaponEffectsComponent", &FPSPlayer::WeaponEffectsComponent)
        .field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent)
        .field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent)
        .field("WeaponPivotComponent", &FPSPlayer::WeaponPivotComponent)
        .field("MainMenuComponent", &FPSPlayer::MainMenuComponent)
        .field("NPCMgrObj", &FPSPlayer::NPCMgrObj)
        .field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent)
        .field("painFadeObj", &FPSPlayer::painFadeObj)
        .field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj)
        .field("canvasObj", &FPSPlayer::canvasObj)
        .field("healthUiObj", &FPSPlayer::healthUiObj)
        .field("healthUiObjShadow", &FPSPlayer::healthUiObjShadow)
        .field("ammoUiObj", &FPSPlayer::ammoUiObj)
        .field("ammoUiObjShadow", &FPSPlayer::ammoUiObjShadow)
        .field("hungerUiObj", &FPSPlayer::hungerUiObj)
        .field("hungerUiObjShadow", &FPSPlayer::hungerUiObjShadow)
        .field("thirstUiObj", &FPSPlayer::thirstUiObj)
        .field("thirstUiObjShadow", &FPSPlayer::thirstUiObjShadow)
        .field("helpGuiObj", &FPSPlayer::helpGuiObj)
        .field("helpGuiObjShadow", &FPSPlayer::helpGuiObjShadow)
        .field("waveUiObj", &FPSPlayer::waveUiObj)
        .field("waveUiObjShadow", &FPSPlayer::waveUiObjShadow)
        .field("warmupUiObj", &FPSPlayer::warmupUiObj)
        .field("warmupUiObjShadow", &FPSPlayer::warmupUiObjShadow)
        .field("crosshairUiObj", &FPSPlayer::crosshairUiObj)
        .field("hitmarkerUiObj", &FPSPlayer::hitmarkerUiObj)
        .field("ParticelEyes", &FPSPlayer::ParticelEyes)
        .field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("invulnerable", &FPSPlayer::invulnerable)
        .field("showHealth", &FPSPlayer::showHealth)
        .field("showAmmo", &FPSPlayer::showAmmo)
        .field("showHpUnderZero", &FPSPlayer::showHpUnderZero)
        .field("removePrefabRoot", &FPSPlayer::removePrefabRoot)
        .field("regenerateHealth", &FPSPlayer::regenerateHealth)
        .field("maxRegenHealth", &FPSPlayer::maxRegenHealth)
        .field("healthRegenDelay", &FPSPlayer::healthRegenDelay)
        .field("healthRegenRate", &FPSPlayer::healthRegenRate)
        .field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt)
        .field("blockParticles", &FPSPlayer::blockParticles)
        .field("blockParticlesPos", &FPSPlayer::blockParticlesPos)
        .field("painLittle", &FPSPlayer::painLittle)
        .field("painBig", &FPSPlayer::painBig)
        .field("painDrown", &FPSPlayer::painDrown)
        .field("die", &FPSPlayer::die)
        .field("dieDrown", &FPSPlayer::dieDrown)
        .field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx)
        .field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx)
        .field("hitMarker", &FPSPlayer::hitMarker)
        .field("usePlayerHunger", &FPSPlayer::usePlayerHunger)
        .field("maxHungerPoints", &FPSPlayer::maxHungerPoints)
        .field("hungerInterval", &FPSPlayer::hungerInterval)
        .field("hungerPoints", &FPSPlayer::hungerPoints)
        .field("starveInterval", &FPSPlayer::starveInterval)
        .field("starveDmgAmt", &FPSPlayer::starveDmgAmt)
        .field("usePlayerThirst", &FPSPlayer::usePlayerThirst)
        .field("maxThirstPoints", &FPSPlayer::maxThirstPoints)
        .field("thirstInterval", &FPSPlayer::thirstInterval)
        .field("thirstPoints", &FPSPlayer::thirstPoints)
        .field("thirstDmgInterval", &FPSPlayer::thirstDmgInterval)
        .field("thirstDmgAmt", &FPSPlayer::thirstDmgAmt)
        .field("allowBulletTime", &FPSPlayer::allowBulletTime)
        .field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed)
        .field("sloMoMoveSpeed", &FPSPlayer::sloMoMoveSpeed)
        .field("pauseHidesCursor", &FPSPlayer::pauseHidesCursor)
        .field("showHelpText", &FPSPlayer::showHelpText)
        .field("dzAiming", &FPSPlayer::dzAiming)
        .field("raycastCrosshair", &FPSPlayer::raycastCrosshair)
        .field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .field("useSwapReticle", &FPSPlayer::useSwapReticle)
        .field("aimingReticle", &FPSPlayer::aimingReticle)
        .field("hitmarkerReticle", &FPSPlayer::hitmarkerReticle)
        .field("pickupReticle", &FPSPlayer::pickupReticle)
        .field("swapReticle", &FPSPlayer::swapReticle)
        .field("noPickupReticle", &FPSPlayer::noPickupReticle)
        .field("reticleColor", &FPSPlayer::reticleColor)
        .field("rayMask", &FPSPlayer::rayMask)
        .field("reachDistance", &FPSPlayer::reachDistance)
        .operation("Die", &FPSPlayer::Die)
        .operation("RestartMap", &FPSPlayer::RestartMap)
        .operation("UpdateHitTime", &FPSPlayer::UpdateHitTime)
        .operation("UpdateHunger", &FPSPlayer::UpdateHunger)
        .operation("UpdateThirst", &FPSPlayer::UpdateThirst);
}

// Set here rather than in onStart, so that the instance is already in place when this component
// starts.
void FPSPlayer::onCreate() { Instance_ = this; }

void FPSPlayer::onStart() {
    if (removePrefabRoot) hud::releaseChildrenOfParent(object());

    // Most lookups below only fill a reference that is still empty, so one set by the scene wins.
    // InputComponent is the exception: it is always taken from this object, and becomes null if
    // there is none.
    if (!MainCamera_) MainCamera_ = engine::Camera::main();
    InputComponent = object().getComponent<InputControl>();
    if (!WorldRecenterComponent) WorldRecenterComponent = object().getComponent<WorldRecenter>();
    if (!FPSWalkerComponent) FPSWalkerComponent = object().getComponent<FPSRigidBodyWalker>();
    if (MainCamera_) {
        engine::Object& view = MainCamera_->object();
        if (!CameraControlComponent) CameraControlComponent = view.getComponent<CameraControl>();
        // Mouse look is searched for on the camera's parent, not on the camera itself. A camera
        // without a parent leaves the reference empty.
        if (!MouseLookComponent)
            if (engine::Transform* head = view.transform().parent())
                MouseLookComponent = head->object().getComponent<SmoothMouseLook>();
    }
    // This must come before the weapon lookups below, which all start from weaponObj. Unlike the
    // others, it replaces a weaponObj the scene has set whenever the camera control carries its
    // own.
    if (CameraControlComponent && CameraControlComponent->weaponObj) weaponObj = CameraControlComponent->weaponObj;
    if (!IronsightsComponent) IronsightsComponent = object().getComponent<Ironsights>();
    if (!PlayerWeaponsComponent && weaponObj) PlayerWeaponsComponent = weaponObj->getComponent<PlayerWeapons>();
    // The pivot sits on weaponObj or above it in the hierarchy, while the inventory and effects
    // components are expected on weaponObj itself.
    if (!WeaponPivotComponent && weaponObj) WeaponPivotComponent = weaponObj->getComponentInParent<WeaponPivot>();
    if (weaponObj && !WeaponEffectsComponent) WeaponEffectsComponent = weaponObj->getComponent<WeaponEffects>();

    // The fade object is switched on for the lookup and left switched off. Its image's authored
    // colour becomes PainColor, which keeps its white default if there is no image.
    if (painFadeObj) {
        painFadeObj->setActive(true);
        painFadeComponent = painFadeObj->getComponent<PainFade>();
        if (auto* image = painFadeObj->getComponent<engine::Image>()) {
            if (painFadeComponent) painFadeComponent->painImage = image;
            PainColor = image->color;
        }
        painFadeObj->setActive(false);
    }

    menuDisplayed = false;
    hud::setActive(canvasObj, true);
    // The registry is found by object name and overwrites what the scene set. If no such object
    // exists, both references end up null, so users of the registry have to allow for that.
    NPCMgrObj = object().world().find(NPCRegistry::kObjectName);
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->getComponent<NPCRegistry>() : nullptr;

    // The order of the audio sources on the object decides their roles: the first plays otherfx,
    // the second hitmarkfx. With a single source hitmarkfx is not assigned here, and playOnce
    // skips an empty source.
    const auto sources = object().getComponents<engine::AudioSource>();
    if (!sources.empty()) otherfx = sources[0];
    if (sources.size() > 1) hitmarkfx = sources[1];
    // A spatial blend of 0 makes the player's own sounds play flat, without distance or direction.
    for (engine::AudioSource* source : sources) source->setSpatialBlend(0);

    // The time scale is global, so it is put back to 1 here in case it was left slowed or stopped
    // before this player started.
    Time::setTimeScale(1);
    // Records the fixed step in force at start, replacing the 0.02 default of the field.
    initialFixedTime = Time::fixedDeltaTime();
    usePressTime = 0;
    // A negative time keeps the last release in the past even when the clock is near zero: at time
    // 0 it already lies eight seconds back.
    useReleaseTime = -8;

    for (const auto& pair : kIgnoredLayerPairs) engine::Physics::ignoreLayerCollision(pair[0], pair[1]);

    if (levelLoadFadeObj) {
        levelLoadFadeRef = levelLoadFadeObj->getComponent<LevelLoadFade>();
        // The fade component gets its object and image before the call, since the fade is started
        // at once. A fade object without the component is left alone.
        if (levelLoadFadeRef) {
            levelLoadFadeRef->fadeObj = levelLoadFadeObj;
            levelLoadFadeRef->fadeImage = levelLoadFadeObj->getComponent<engine::Image>();
            levelLoadFadeRef->FadeAndLoadLevel(engine::Color::black(), kLevelStartFade, true);
        }
    }

    hud::setPairActive(helpGuiObj, helpGuiObjShadow, showHelpText);
    fetchHud();

    // A stored game type of 2 shows both the wave and the warm-up read-outs; any other value hides
    // both.
    const bool waveSurvival = pref::read(pref::GameType) == kWaveSurvivalGameType;
    hud::setPairActive(waveUiObj, waveUiObjShadow, waveSurvival);
    hud::setPairActive(warmupUiObj, warmupUiObjShadow, waveSurvival);
}

// Caches the HUD components and copies the starting values into them. Call it once per player: the
// marker images are appended to hitmarkerImages_, so a second call would list them twice.
void FPSPlayer::fetchHud() {
    if (crosshairUiObj) {
        crosshairUiImage = crosshairUiObj->getComponent<engine::Image>();
        crosshairUiRect = crosshairUiObj->getComponent<engine::RectTransform>();
    }
    if (hitmarkerUiObj) {
        hitmarkerUiImage = hitmarkerUiObj->getComponent<engine::Image>();
        hitmarkerUiRect = hitmarkerUiObj->getComponent<engine::RectTransform>();
        for (engine::Image* image : hitmarkerUiObj->getComponentsInChildren<engine::Image>(true))
            hitmarkerImages_.emplace_back(image);
    }
    if (crosshairUiImage) crosshairUiImage->sprite = aimingReticle;
    if (hitmarkerUiImage) hitmarkerUiImage->sprite = hitmarkerReticle;
    // Has to follow the loop above, because showHitmarker works only on the collected images.
    // Before that the list is empty and the marker would stay as the scene left it.
    showHitmarker(false);

    pickupReticleColor.a = 0.95f;
    // Read the authored colour before the branch below can overwrite it with alpha 0.
    // updateCrosshairColor takes the visible alpha from this copy, so an authored 0.8 comes back
    // as 0.8 when the crosshair is enabled again.
    if (crosshairUiImage) initialReticleColor = crosshairUiImage->color;
    if (crosshairEnabled) {
        reticleColor.a = initialReticleColor.a;
        if (hitmarkerUiImage) hitmarkerUiImage->color = hitmarkerColor;
    } else {
        reticleColor.a = 0;
        if (crosshairUiImage) crosshairUiImage->color = reticleColor;
        if (hitmarkerUiImage) hitmarkerUiImage->color = reticleColor;
    }

    HealthText1 = hud::componentOf<HealthText>(healthUiObj);
    HealthText2 = hud::componentOf<HealthText>(healthUiObjShadow);
    healthUiText = hud::componentOf<engine::Text>(healthUiObj);
    // Text and shadow are two separate read-outs, so both need the value. Seeding them here makes
    // the first display match hitPoints instead of waiting for a change.
    for (HealthText* readout : {HealthText1.get(), HealthText2.get()})
        if (readout) readout->healthGui = hitPoints;
    if (!showHealth) hud::setPairActive(healthUiObj, healthUiObjShadow, false);

    HungerText1 = hud::componentOf<HungerText>(hungerUiObj);
    HungerText2 = hud::componentOf<HungerText>(hungerUiObjShadow);
    HungerUIText = hud::componentOf<engine::Text>(hungerUiObj);
    for (HungerText* readout : {HungerText1.get(), HungerText2.get()})
        if (readout) readout->hungerGui = hungerPoints;
    // Hunger and its read-out are hidden together only after seeding, so the cached components
    // hold a valid value even while hidden.
    if (!usePlayerHunger) hud::setPairActive(hungerUiObj, hungerUiObjShadow, false);

    ThirstText1 = hud::componentOf<ThirstText>(thirstUiObj);
    ThirstText2 = hud::componentOf<ThirstText>(thirstUiObjShadow);
    ThirstUIText = hud::componentOf<engine::Text>(thirstUiObj);
    for (ThirstText* readout : {ThirstText1.get(), ThirstText2.get()})
        if (readout) readout->thirstGui = thirstPoints;
    if (!usePlayerThirst) hud::setPairActive(thirstUiObj, thirstUiObjShadow, false);
}

// The order matters. Menu and pause come before the rules that follow them, and the use edges are
// updated before the use ray.
void FPSPlayer::onUpdate() {
    InputControl* input = InputComponent.get();
    if (input) {
        updateMenu(*input);
        updatePause(*input);
        if (allowBulletTime) updateBulletTime(*input);
    }
    updateRegeneration();
    updateNeed(kHunger);
    updateNeed(kThirst);
    if (input) updateZoom(*input);
    UpdateHitmarker();
    // Resets the crosshair colour ahead of the use ray, so that a pickup colour set by
    // UpdateReticle later in the frame stands until the next update.
    updateCrosshairColor();
    if (input) {
        updateUseEdges(*input);
        updateUseRay(*input);
        // Written last, so code running earlier in the frame still sees the previous frame's
        // button. On the frame use goes down it reads true until this line, then false for as long
        // as the button is held.
        pickUpBtnState = !input->useHold;
    }
}

void FPSPlayer::onLateUpdate() { placeCrosshair(); }

// Plays at full volume as a one-shot, which does not cut off a sound already running on the
// source. A missing source or clip means silence, not an error.
void FPSPlayer::playOnce(const engine::Ref<engine::AudioSource>& source,
                         const engine::AssetRef<engine::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1);
}
