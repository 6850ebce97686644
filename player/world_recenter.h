#pragma once
// Keeps the player near the origin of the world's coordinates in large levels: once the player has walked too far
// horizontally, the whole scene is shifted back under it, late in the frame after movement.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle.h"
#include "engine/render/particle_system.h"

namespace engine {
class Object;
}  // namespace engine

class WorldRecenter : public engine::Component {
public:

    static void describe(engine::TypeBuilder<WorldRecenter>& t);

    void onLateUpdate() override;

    float threshold = 700;        // metres of horizontal distance from the origin
    bool refreshTerrain = true;   // kept for levels with terrain; there is none to rebuild here
    float worldRecenterTime = 0;  // game time of the last shift; the camera snaps instead of gliding

    // Scratch, kept between shifts to avoid allocating.
    std::vector<engine::Object*> objects;
    std::vector<engine::Particle> emitterParticles =
        std::vector<engine::Particle>(engine::ParticleSystem::kMaxParticles);
    int numParticlesAlive = 0;

private:
    void shift(const engine::Vector3& offset);
};
