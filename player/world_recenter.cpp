#include "player/world_recenter.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "state/layers.h"

ENGINE_REGISTER_COMPONENT(WorldRecenter);

void WorldRecenter::describe(engine::TypeBuilder<WorldRecenter>& t) {
    t.field("threshold", &WorldRecenter::threshold)
        .field("refreshTerrain", &WorldRecenter::refreshTerrain)
        .field("worldRecenterTime", &WorldRecenter::worldRecenterTime);
}

void WorldRecenter::onLateUpdate() {
    engine::Vector3 o = transform().position();
    o.y = 0;  // a level may be arbitrarily high or deep
    if (o.magnitude() <= threshold) return;
    worldRecenterTime = engine::Time::time();
    if (engine::Time::timeScale() == 0) return;  // frozen: shift once play resumes
    shift(-o);
}

void WorldRecenter::shift(const engine::Vector3& offset) {
    engine::World& world = object().world();
    // The fade cover is a root on its own layer; remember it so the shift can be taken back from it.
    objects.clear();
    for (const auto& scene : world.scenes())
        for (engine::Object* root : scene->roots())
            if (root->layer() == layer::Fade) objects.push_back(root);

    if (auto* physics = world.subsystem<engine::PhysicsWorld>()) {
        // Moves the roots together with bodies and static colliders, so nothing gains a velocity.
        physics->shiftOrigin(offset);
        for (engine::Object* fade : objects) fade->transform().setPosition(fade->transform().position() - offset);
    } else {
        for (const auto& scene : world.scenes())
            for (engine::Object* root : scene->roots())
                if (root->layer() != layer::Fade) root->transform().setPosition(root->transform().position() + offset);
    }

    // Local-space particles ride along with their emitter; only world-space ones need moving.
    for (engine::ParticleSystem* system : world.findAll<engine::ParticleSystem>(true)) {
        if (system->simulationSpace() != engine::SimulationSpace::World) continue;
        numParticlesAlive = system->getParticles(emitterParticles);
        for (int i = 0; i < numParticlesAlive; ++i) emitterParticles[i].position += offset;
        system->setParticles(emitterParticles, numParticlesAlive);
    }
}
