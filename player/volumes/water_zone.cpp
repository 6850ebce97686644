/*
 * Runs a box of water along two paths. The trigger callbacks follow the player's body: they set
 * the walker's swimming, diving and breath state and make splashes and ripples. onUpdate follows
 * the main camera instead, swapping in the underwater look and sound while the view is inside the
 * box and restoring the saved settings afterwards. Both paths meet in leaveWater, which ends the
 * swim and the effects together. FPSWalkerComponent, found on start-up or at first contact,
 * decides which colliders belong to the player.
 */
#include "player/volumes/water_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"
#include "player/volumes/footsteps.h"
#include "weapons/play_audio_at_pos.h"

ENGINE_REGISTER_COMPONENT(WaterZone);

using engine::RenderSettings;
using engine::Time;
using engine::Vector3;

namespace {

// Loose things that make a splash when they drop in.
bool splashesWhenDropped(const engine::Object& o) {
    for (const char* tag : {"Usable", "Metal", "Wood", "Glass", "Flesh"})
        if (o.compareTag(tag)) return true;
    // The name must match in full; a longer name that contains it does not count.
    return o.name() == "Chest";
}

}  // namespace

void WaterZone::describe(engine::TypeBuilder<WaterZone>& t) {
    using W = WaterZone;
    t.field("playerObj", &W::playerObj)
        .field("underwaterSound", &W::underwaterSound)
        .field("underwaterClip", &W::underwaterClip)
        .field("aboveWaterAudioSources", &W::aboveWaterAudioSources)
        .field("waterPlane", &W::waterPlane)
        .field("waterPlaneTop", &W::waterPlaneTop)
        .field("underwaterYpos", &W::underwaterYpos)
        .field("rippleEffect", &W::rippleEffect)
        .field("bubblesEffect", &W::bubblesEffect)
        .field("splashTrailEffect", &W::splashTrailEffect)
        .field("rippleEmitDelay", &W::rippleEmitDelay)
        .field("waterSplash", &W::waterSplash)
        .field("sunlight", &W::sunlight)
        .field("underwaterSunlightColor", &W::underwaterSunlightColor)
        .field("adjustAmbientLight", &W::adjustAmbientLight)
        .field("underwaterAmbientLight", &W::underwaterAmbientLight)
        .field("causticsLight", &W::causticsLight)
        .field("frames", &W::frames)
        .field("fps", &W::fps)
        .field("underwaterFogEnabled", &W::underwaterFogEnabled)
        .field("underwaterFogMode", &W::underwaterFogMode)
        .field("underwaterFogColor", &W::underwaterFogColor)
        .field("underwaterFogDensity", &W::underwaterFogDensity)
        .field("underwaterLinearFogStart", &W::underwaterLinearFogStart)
        .field("underwaterLinearFogEnd", &W::underwaterLinearFogEnd);
}

// The order matters: the camera's control can supply the player, and the player supplies the
// walker.
void WaterZone::onStart() {
    if (engine::Camera* camera = engine::Camera::main())
        CameraControlComponent = camera->object().getComponent<CameraControl>();
    if (!playerObj && CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    if (playerObj) FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
    // Kept as the base value, because the caustics animation overwrites the light's intensity
    // while the view is underwater.
    if (causticsLight) causticsIntensity = causticsLight->intensity();
}

engine::BoxCollider* WaterZone::box() const { return object().getComponent<engine::BoxCollider>(); }

// Takes all eight corners of the box into world space and returns the highest, so rotation and
// scale are included. A tilted box counts as flat water at its highest corner. Without a box the
// object's own height is used.
float WaterZone::waterTop() const {
    const engine::BoxCollider* b = box();
    if (!b) return transform().position().y;
    const Vector3 half = b->size() * 0.5f;
    // Starting from 0 would give a wrong surface for water that lies wholly below height 0.
    float top = -std::numeric_limits<float>::infinity();
    for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y})
            for (float z : {-half.z, half.z})
                top = std::max(top, transform().transformPoint(b->center() + Vector3{x, y, z}).y);
    return top;
}

// Tests in the box's own space, so a rotated zone works as well. Points exactly on a face count as
// inside; without a box nothing does.
bool WaterZone::contains(const Vector3& point) const {
    const engine::BoxCollider* b = box();
    if (!b) return false;
    const Vector3 local = transform().inverseTransformPoint(point) - b->center();
    const Vector3 half = b->size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// Besides answering, this adopts the first tagged player with a walker when none is known yet. It
// has to run before isPlayerBody and playerInWater, since the latter uses FPSWalkerComponent
// without a null test.
bool WaterZone::belongsToPlayer(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    // A collider carried by a body is judged by the body's object, so the player's extra colliders
    // count as the player.
    engine::Object& owner = body ? body->object() : other.object();
    if (FPSWalkerComponent) return &owner == &FPSWalkerComponent->object();
    if (!owner.compareTag("Player")) return false;
    FPSRigidBodyWalker* walker = owner.getComponent<FPSRigidBodyWalker>();
    if (!walker) return false;
    playerObj = &owner;
    FPSWalkerComponent = walker;
    return true;
}

// Only the walker's main capsule may change the water state; otherwise another of the player's
// colliders leaving the box would end the swim. If no capsule is known, any collider of the player
// is accepted.
bool WaterZone::isPlayerBody(const engine::Collider& other) const {
    const engine::CapsuleCollider* capsule = FPSWalkerComponent ? FPSWalkerComponent->capsule.get() : nullptr;
    return !capsule || &other == capsule;
}

void WaterZone::onTriggerEnter(engine::Collider& other) {
    if (!belongsToPlayer(other)) {
        trySplash(other);
        return;
    }
    if (!isPlayerBody(other)) return;
    playerInWater();
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool airborne = walker.jumping || !walker.grounded;
    // Walking in makes no splash; only a jump or a fall does. The 0.6 second pause is shared with
    // dropped things through lastSplashTime, so a crate splashing at 5.0 also holds back the
    // player's splash until after 5.6.
    if (!airborne || Time::time() - lastSplashTime <= 0.6f) return;
    const Vector3 at = walker.transform().position();
    if (const Footsteps* steps = walker.FootstepsComponent.get(); steps && steps->waterLand) {
        // A level without the one-shot pool still hears the splash through the footsteps' own source.
        if (!PlayAudioAtPos::PlayClipAt(steps->waterLand, at, 1, 0, 1, 1, 500) && steps->audioSource)
            steps->audioSource->playOneShot(steps->waterLand, 1);
    }
    splashAt(at);
}

// Repeated during contact because the head height, and with it the swimming and breath state,
// changes while the player is in the water.
void WaterZone::onTriggerStay(engine::Collider& other) {
    if (belongsToPlayer(other) && isPlayerBody(other)) playerInWater();
}

void WaterZone::onTriggerExit(engine::Collider& other) {
    if (belongsToPlayer(other) && isPlayerBody(other)) leaveWater();
}

// Derives the state from the top of the capsule. For a position of 10, a centre of 0 and a height
// of 2 the head is at 11: swimming begins once the surface reaches 10.05, and belowWater once it
// reaches 10.1. FPSWalkerComponent must be set.
void WaterZone::playerInWater() {
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const float now = Time::time();
    const float top = waterTop();
    const Vector3 position = walker.transform().position();
    const engine::CapsuleCollider* capsule = walker.capsule.get();
    const float head = capsule ? position.y + capsule->center().y + capsule->height() * 0.5f
                               : position.y + walker.standingCapsuleheight * 0.5f;
    walker.inWater = true;
    walker.swimming = head - 0.95f <= top;
    // The start time is taken once per stay. Wading into the shallows and swimming again does not
    // restart it; only leaveWater clears the latch.
    if (walker.swimming && !swimTimeState) {
        walker.swimStartTime = now;
        swimTimeState = true;
    }
    walker.belowWater = head - 0.9f <= top;
    // Eyes above the surface end the breath holding, so the next dive gets a new start time. While
    // they stay below, holdingBreath keeps diveStartTime from being overwritten.
    if (walker.eyePos.y > top) {
        walker.holdingBreath = false;
        surfaceEffects({position.x, top + 0.0005f, position.z}, walker.moving);
    } else if (!walker.holdingBreath) {
        walker.diveStartTime = now;
        walker.holdingBreath = true;
    }
}

// Emits a single particle whenever the delay has passed; 0.075 seconds allows about 13 trail
// particles per second.
void WaterZone::surfaceEffects(const Vector3& at, bool moving) {
    const float now = Time::time();
    engine::ParticleSystem* effect = moving ? splashTrailEffect.get() : rippleEffect.get();
    // A reference, so the assignment at the end updates the timer of the chosen effect. With
    // separate timers, a player who starts moving is not held up by the last ripple.
    float& last = moving ? lastTrailTime : lastRippleTime;
    const float delay = moving ? 0.075f : rippleEmitDelay;
    if (!effect || now - last < delay) return;
    effect->transform().setPosition(at);
    effect->emit(1);
    last = now;
}

void WaterZone::trySplash(engine::Collider& other) {
    engine::Object& thing = other.object();
    if (!splashesWhenDropped(thing)) return;
    const Vector3 at = thing.transform().position();
    // Only things close to the surface or above it splash. With the surface at 4, one at 3.6 or
    // lower is ignored, such as an object that enters through the side of the box deep down.
    if (at.y <= waterTop() - 0.4f || Time::time() - lastSplashTime <= 0.6f) return;
    const Footsteps* steps = FPSWalkerComponent ? FPSWalkerComponent->FootstepsComponent.get() : nullptr;
    // The clip is borrowed from the player's footsteps, so before a player is known the splash is
    // visible but silent.
    if (steps && steps->waterLand) PlayAudioAtPos::PlayClipAt(steps->waterLand, at, 1, 1, 1, 1, 500);
    splashAt(at);
}

// Uses only x and z of the given point and places the effect just above the surface. The time is
// recorded even without an effect object, so the pause between splashes holds for sound alone too.
void WaterZone::splashAt(const Vector3& at) {
    if (waterSplash) {
        waterSplash->transform().setPosition({at.x, waterTop() + 0.01f, at.z});
        // Emits a second's worth of particles in one burst: a rate of 30 gives 30 at once, and a
        // fraction is cut off, so 12.5 gives 12.
        for (engine::ParticleSystem* emitter : waterSplash->getComponentsInChildren<engine::ParticleSystem>())
            emitter->emit(static_cast<int>(emitter->emissionRate()));
    }
    lastSplashTime = Time::time();
}

// Tolerates a missing walker, because onUpdate can call it before one has been found.
void WaterZone::leaveWater() {
    if (FPSRigidBodyWalker* walker = FPSWalkerComponent.get()) {
        walker->inWater = walker->swimming = walker->belowWater = walker->holdingBreath = false;
        walker->canWaterJump = true;
    }
    swimTimeState = false;
    stopUnderwaterEffects();
}

void WaterZone::onUpdate() {
    // An inactive player ends the swim and the effects without waiting for a trigger exit. This
    // repeats each frame until the player is active again.
    if (playerObj && !playerObj->activeInHierarchy()) {
        leaveWater();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* view = camera ? &camera->transform() : nullptr;
    // Tests a point 0.2 below the camera along its own up axis. For a level camera over a surface
    // at 4, the effects therefore begin at a camera height of 4.2, slightly before the view itself
    // goes under.
    if (view && contains(view->position() - view->up() * 0.2f)) {
        startUnderwaterEffects();
        runUnderwaterEffects();
    } else {
        stopUnderwaterEffects();
    }
}

// Runs its body once per dive. Without the guard a second call would save the underwater settings
// as the ones to restore, and the normal look would be lost.
void WaterZone::startUnderwaterEffects() {
    if (effectsState) return;
    effectsState = true;
    if (underwaterSound) {
        if (underwaterClip) underwaterSound->setClip(underwaterClip);
        underwaterSound->play();
    }
    for (const auto& source : aboveWaterAudioSources)
        if (source) source->pause();
    if (bubblesEffect) {
        bubblesEffect->object().setActive(true);
        bubblesEffect->play();
    }

    // All values must be read before the first setter below replaces them.
    savedFogEnabled = RenderSettings::fog();
    savedFogMode = RenderSettings::fogMode();
    savedFogColor = RenderSettings::fogColor();
    savedFogDensity = RenderSettings::fogDensity();
    savedFogStart = RenderSettings::fogStartDistance();
    savedFogEnd = RenderSettings::fogEndDistance();
    savedAmbientLight = RenderSettings::ambientLight();
    RenderSettings::setFog(underwaterFogEnabled);
    RenderSettings::setFogMode(underwaterFogMode);
    RenderSettings::setFogColor(underwaterFogColor);
    RenderSettings::setFogDensity(underwaterFogDensity);
    RenderSettings::setFogStartDistance(underwaterLinearFogStart);
    RenderSettings::setFogEndDistance(underwaterLinearFogEnd);
    if (adjustAmbientLight) RenderSettings::setAmbientLight(underwaterAmbientLight);
    if (sunlight) {
        savedSunlightColor = sunlight->color();
        sunlight->setColor(underwaterSunlightColor);
    }

    if (waterPlaneTop) waterPlaneTop->setActive(false);
    if (waterPlane) waterPlane->setActive(true);
    if (causticsLight) causticsLight->setEnabled(true);
    if (CameraControlComponent) CameraControlComponent->viewUnderwater = true;
}

// Runs every frame while the view is underwater. The plane follows the player sideways but stays
// at the fixed height underwaterYpos.
void WaterZone::runUnderwaterEffects() {
    if (waterPlane && playerObj) {
        const Vector3 p = playerObj->transform().position();
        waterPlane->transform().setPosition({p.x, underwaterYpos, p.z});
    }
    if (bubblesEffect) {
        if (const engine::Camera* camera = engine::Camera::main()) {
            const engine::Transform& view = camera->transform();
            // Keeps the bubbles half a unit ahead of the view and slightly below it, whichever way
            // the camera is turned.
            bubblesEffect->transform().setPosition(view.position() + view.forward() * 0.5f - view.up() * 0.2f);
        }
    }
    // The empty test prevents a remainder by zero, and a positive fps keeps the frame number from
    // going negative.
    if (causticsLight && !frames.empty() && fps > 0) {
        // Loops through the frames by time: at 30 fps with 10 frames, time 2.5 gives 75 and so
        // frame 5.
        const auto frame = static_cast<std::size_t>(Time::time() * fps) % frames.size();
        causticsLight->setIntensity(causticsIntensity * frames[frame]);
    }
}

// Does nothing unless the effects are running, since the saved settings are filled in only by
// startUnderwaterEffects. This lets onUpdate call it on each frame above water.
void WaterZone::stopUnderwaterEffects() {
    if (!effectsState) return;
    effectsState = false;
    if (underwaterSound) underwaterSound->stop();
    for (const auto& source : aboveWaterAudioSources)
        if (source) source->unPause();
    if (bubblesEffect) {
        bubblesEffect->stop();
        bubblesEffect->object().setActive(false);
    }

    RenderSettings::setFog(savedFogEnabled);
    RenderSettings::setFogMode(savedFogMode);
    RenderSettings::setFogColor(savedFogColor);
    RenderSettings::setFogDensity(savedFogDensity);
    RenderSettings::setFogStartDistance(savedFogStart);
    RenderSettings::setFogEndDistance(savedFogEnd);
    if (adjustAmbientLight) RenderSettings::setAmbientLight(savedAmbientLight);
    if (sunlight) sunlight->setColor(savedSunlightColor);

    if (waterPlane) waterPlane->setActive(false);
    if (waterPlaneTop) waterPlaneTop->setActive(true);
    if (causticsLight) {
        // Puts back the base value, which the last animation frame had scaled.
        causticsLight->setIntensity(causticsIntensity);
        causticsLight->setEnabled(false);
    }
    if (CameraControlComponent) CameraControlComponent->viewUnderwater = false;
}
