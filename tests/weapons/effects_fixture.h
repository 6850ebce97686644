#pragma once
// The shared effects over the throw-away pool: one burst object per surface (and the
// explosion), each with a particle child that throws its ten particles straight along
// its forward axis (+z), one distinct clip in every sound list, and mark entries that
// tell each list apart.
#include <string>
#include <string_view>

#include "engine/physics/physics_types.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "tests/weapons/pool_fixture.h"
#include "weapons/weapon_effects.h"

namespace weapons_test {

class EffectsFixture : public PoolFixture {
protected:
    // Pool entries: 0 one-shot audio; then three timed marks each for the lists below.
    enum MarkEntry { kDirt = 1, kMetal, kWood, kGlass, kStone, kDirtMelee, kMetalMelee, kWoodMelee };
    static constexpr int kBurst = 10;

    EffectsFixture();

    // A box at `position` with a tag and layer, to be hit.
    engine::Object& surface(std::string_view tag, engine::Vector3 position = {}, int layer = 0);
    // A hit on the face of `target` that looks along -z, at `point`.
    static engine::RaycastHit hitOn(engine::Object& target, engine::Vector3 point,
                                    engine::Vector3 normal = {0, 0, -1});
    engine::Object& impact(std::string_view surfaceName);  // "dirt", "metal", ..., "explosion"
    engine::ParticleSystem& burst(std::string_view surfaceName);
    // The mark holders of an entry that are out.
    int marksOut(int entry) const;

    engine::Renderer renderer{world, engine::RenderBackend::Null};  // brings the particle systems
    WeaponEffects* effects = nullptr;
};

}  // namespace weapons_test
