// Tracers, bubble trails and the explosion burst: emitters moved to the shot and fired at once.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "player/fps_rigid_body_walker.h"
#include "player/smooth_mouse_look.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_effects.h"

using engine::Vector3;

namespace {
constexpr float kStreakSpacing = 0.1f;  // metres between the particles of one tracer
constexpr float kStreakTaper = 0.6f;     // how much smaller the tail end is
}  // namespace

void WeaponEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer) {
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    const bool thirdPerson = weapon && weapon->MouseLookComponent && weapon->MouseLookComponent->thirdPerson;
    // The first-person system is drawn for the view from the player's eyes alone.
    tracerParticles = isPlayer && !thirdPerson ? playerTracerParticles : npcTracerParticles;

    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath) {
        if (engine::ParticleSystem* bubbles = bubbleParticles.get()) {
            engine::Transform& t = bubbles->transform();
            t.setPosition(position - direction * tracerDistSwim);
            t.setRotation(engine::Quaternion::fromToRotation(t.forward(), direction) * t.rotation());
            emitBurst(*bubbles);
        }
        return;
    }
    engine::ParticleSystem* tracer = tracerParticles.get();
    if (!tracer) return;
    tracer->transform().setPosition(position + direction * tracerDist);
    const int burst = emitBurst(*tracer);
    numParticlesAlive = tracer->getParticles(activeParticles);
    if (numParticlesAlive == 0) return;
    // A burst of several strings out behind its newest particle, each smaller: a streak rather than a dot.
    const Vector3 along = inSimulationSpace(*tracer, direction);
    for (int i = 0; i < std::min(burst, numParticlesAlive); ++i) {
        engine::Particle& p = activeParticles[static_cast<std::size_t>(numParticlesAlive - 1 - i)];
        p.velocity = along * tracer->startSpeed();
        p.position -= along * (kStreakSpacing * static_cast<float>(i));
        p.startSize *= 1 - kStreakTaper * static_cast<float>(i) / static_cast<float>(burst);
    }
    tracer->setParticles(activeParticles, numParticlesAlive);
}

void WeaponEffects::ExplosionEffect(Vector3 position) {
    explosionObj = explosion;
    if (!explosionObj) return;
    explosionObj->transform().setPosition(position);
    for (engine::Transform* child : explosionObj->transform().children())
        if (auto* system = child->object().getComponent<engine::ParticleSystem>()) emitBurst(*system);
}
