#pragma once
// A body of water: a box trigger whose top is the surface. The player inside wades,
// swims or dives by how deep its collider and eye reach; entering fast or dropping
// a loose object in makes a splash; a camera below the surface switches the
// underwater effects (fog, sound, bubbles, surface planes, caustics) on and off.
#include <limits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/render_settings.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class Light;
class Object;
class ParticleSystem;
}  // namespace engine

class CameraControl;
class FPSRigidBodyWalker;

class WaterZone : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WaterZone>& t);
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The height of the surface: the top of the trigger box.
    float waterTop() const;
    // Whether the point lies inside the trigger box.
    bool contains(const engine::Vector3& point) const;

    // --- player references, found through the main camera or the entering body
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    bool swimTimeState = false;

    // --- sound
    engine::Ref<engine::AudioSource> underwaterSound;
    engine::AssetRef<engine::AudioClip> underwaterClip;
    std::vector<engine::Ref<engine::AudioSource>> aboveWaterAudioSources;

    // --- surface planes: the one seen from below follows the player at underwaterYpos
    engine::Ref<engine::Object> waterPlane;
    engine::Ref<engine::Object> waterPlaneTop;
    float underwaterYpos = 0;

    // --- particles
    engine::Ref<engine::ParticleSystem> rippleEffect;
    engine::Ref<engine::ParticleSystem> bubblesEffect;
    engine::Ref<engine::ParticleSystem> splashTrailEffect;
    float rippleEmitDelay = 0.5f;
    float lastRippleTime = -std::numeric_limits<float>::infinity();
    float lastTrailTime = -std::numeric_limits<float>::infinity();
    engine::Ref<engine::Object> waterSplash;
    float lastSplashTime = -std::numeric_limits<float>::infinity();

    // --- light under water: sunlight and ambient colours when set, caustics cycling its intensity factors
    engine::Ref<engine::Light> sunlight;
    engine::Color underwaterSunlightColor{0.45f, 0.7f, 0.75f};
    bool adjustAmbientLight = false;
    engine::Color underwaterAmbientLight{0.15f, 0.3f, 0.35f};
    engine::Ref<engine::Light> causticsLight;
    std::vector<float> frames;  // intensity factors of the caustics light, one per frame
    float fps = 15;

    // --- fog under water
    bool underwaterFogEnabled = true;
    engine::FogMode underwaterFogMode = engine::FogMode::Exponential;
    engine::Color underwaterFogColor{0.12f, 0.32f, 0.36f};
    float underwaterFogDensity = 0.15f;
    float underwaterLinearFogStart = 0;
    float underwaterLinearFogEnd = 15;

    // --- the scene's settings, saved when the underwater effects start
    bool savedFogEnabled = false;
    engine::FogMode savedFogMode = engine::FogMode::ExponentialSquared;
    engine::Color savedFogColor;
    float savedFogDensity = 0;
    float savedFogStart = 0;
    float savedFogEnd = 0;
    engine::Color savedAmbientLight;
    engine::Color savedSunlightColor;
    float causticsIntensity = 1;  // the caustics light's own intensity, noted on start-up

    bool effectsState = false;  // the underwater effects are on

private:
    // Whether the collider is the player's; binds the player the first time its body enters.
    bool belongsToPlayer(engine::Collider& other);
    // The player's capsule: its other colliders neither enter nor leave the water.
    bool isPlayerBody(const engine::Collider& other) const;
    void playerInWater();
    void surfaceEffects(const engine::Vector3& at, bool moving);
    void trySplash(engine::Collider& other);
    void splashAt(const engine::Vector3& at);
    void leaveWater();
    void startUnderwaterEffects();
    void runUnderwaterEffects();
    void stopUnderwaterEffects();

    engine::BoxCollider* box() const;
};
