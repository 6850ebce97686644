#include "world/breakable_object.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "weapons/stuck_objects.h"
#include "weapons/varied_pitch.h"

ENGINE_REGISTER_COMPONENT(BreakableObject);

namespace {
constexpr float kCleanUpInterval = 0.1f;
constexpr float kLowestPitchShare = 0.95f;
}  // namespace

void BreakableObject::describe(engine::TypeBuilder<BreakableObject>& t) {
    t.field("hitPoints", &BreakableObject::hitPoints).operation("ApplyDamage", &BreakableObject::ApplyDamage);
}

void BreakableObject::onStart() { breakParticles = object().getComponentInChildren<engine::ParticleSystem>(true); }

void BreakableObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints <= 0 && !broken) shatter();
}

void BreakableObject::shatter() {
    if (engine::ParticleSystem* splinters = breakParticles.get())
        splinters->emit(static_cast<int>(std::lround(splinters->emissionRate())));
    if (auto* crack = object().getComponent<engine::AudioSource>()) {
        setVariedPitch(*crack, kLowestPitchShare);
        crack->play();
    }
    for (auto* mesh : object().getComponentsInChildren<engine::MeshRenderer>(true)) mesh->setEnabled(false);
    for (auto* box : object().getComponents<engine::BoxCollider>()) box->setEnabled(false);
    // Nothing sticks to it from here on (its colliders are off): what stuck goes back now, not mid-air later.
    releaseStuckObjects(object());
    broken = true;
    startRoutine(cleanUp());
}

engine::Routine BreakableObject::cleanUp() {
    for (;;) {
        co_await engine::waitSeconds(kCleanUpInterval);
        const engine::ParticleSystem* splinters = breakParticles.get();
        if (!splinters || splinters->particleCount() == 0) break;
    }
    object().world().destroy(object());
}
