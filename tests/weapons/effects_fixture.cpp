/*
 * Builds a small scene and its object pool from JSON text, loads them and gives the effects
 * component a distinct clip for each sound list. The scene's mark lists hold indices into the
 * pool's registry, so the two texts and the header's MarkEntry have to agree on their order. Tests
 * then make a box with surface, turn it into a hit with hitOn, pass that to the effects and look
 * at the bursts or count the marks that are out.
 */
#include "tests/weapons/effects_fixture.h"

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"

namespace weapons_test {
namespace {

constexpr const char* kSurfaces[] = {"dirt", "metal", "wood", "water", "glass", "flesh", "stone", "explosion"};

// Collects the burst objects and the references to them in one pass. Dirt, for example, becomes an
// object with the id dirt and the link dirtImpact, while explosion is linked without the suffix.
// Each piece ends in a comma because the Weapons object and the mark lists follow.
std::string sceneObjects() {
    std::string objects;
    std::string links;
    for (const char* s : kSurfaces) {
        objects += std::string(R"({"id": ")") + s + R"(", "name": ")" + s + R"(", "children": [{"name": ")" + s +
                   R"( burst", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": false,
                   "simulationSpace": "World", "emissionRate": 10.4, "startSpeed": 4, "startLifetime": 30,
                   "shapeAngle": 0, "shapeRadius": 0}]}]},)";
        links += std::string("\"") + (s == std::string("explosion") ? "explosion" : s + std::string("Impact")) +
                 "\": \"" + s + "\", ";
    }
    // One index per list, so the entry a mark came from tells which list was picked.
    const char* lists = R"("dirtMarksID": [1], "metalMarksID": [2], "woodMarksID": [3], "glassMarksID": [4],
        "stoneMarksID": [5], "dirtMarksMeleeID": [6], "metalMarksMeleeID": [7], "woodMarksMeleeID": [8])";
    return objects + R"({"name": "Weapons", "components": [{"type": "WeaponEffects", )" + links + lists + "}]}";
}

// The audio entry comes first and takes index 0, so the eight mark entries get 1 to 8. Three
// copies each are few enough for a test to run out of them.
std::string registry() {
    std::string entries = R"("objRegistry": [{"prefab": "Pool/OneShotAudio", "poolSize": 8})";
    for (int i = 0; i < 8; ++i) entries += R"(, {"prefab": "Pool/TimedMark", "poolSize": 3})";
    return entries + "]";
}

}  // namespace

EffectsFixture::EffectsFixture() {
    // Must come first: it creates the Weapons object and the pool that the rest of the fixture
    // reads.
    loadPool(registry(), sceneObjects());
    effects = headless.find("Weapons")->getComponent<WeaponEffects>();
    // Each list its own clip, named after the list.
    for (auto [list, name] : {std::pair{&WeaponEffects::defaultImpactSounds, "default"},
                              {&WeaponEffects::metalImpactSounds, "metal"},
                              {&WeaponEffects::woodImpactSounds, "wood"},
                              {&WeaponEffects::waterImpactSounds, "water"},
                              {&WeaponEffects::glassImpactSounds, "glass"},
                              {&WeaponEffects::fleshImpactSounds, "flesh"},
                              {&WeaponEffects::stoneImpactSounds, "stone"},
                              {&WeaponEffects::defaultImpactSoundsMelee, "default melee"},
                              {&WeaponEffects::metalImpactSoundsMelee, "metal melee"},
                              {&WeaponEffects::woodImpactSoundsMelee, "wood melee"},
                              {&WeaponEffects::fleshImpactSoundsMelee, "flesh melee"},
                              {&WeaponEffects::stoneImpactSoundsMelee, "stone melee"}})
        effects->*list = {clip(0.2f, name)};
    headless.step();
}

engine::Object& EffectsFixture::surface(std::string_view tag, engine::Vector3 position, int layer) {
    // The name is built from the tag, so Metal gives "Metal surface", by which tests can find the
    // object again.
    engine::Object& o = headless.create(std::string(tag) + " surface");
    o.setTag(std::string(tag));
    o.setLayer(layer);
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>();
    return o;
}

// Fills in the hit by hand without casting a ray, so point and normal need not match the box. The
// target must have a collider for the hit to count as one.
engine::RaycastHit EffectsFixture::hitOn(engine::Object& target, engine::Vector3 point, engine::Vector3 normal) {
    engine::RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.collider = target.getComponent<engine::Collider>();
    return hit;
}

// The name must be one from the scene, as the result is used without a check.
engine::Object& EffectsFixture::impact(std::string_view surfaceName) { return *headless.find(surfaceName); }

engine::ParticleSystem& EffectsFixture::burst(std::string_view surfaceName) {
    return *impact(surfaceName).transform().child(0)->object().getComponent<engine::ParticleSystem>();
}

int EffectsFixture::marksOut(int entry) const {
    int out = 0;
    // An entry outside the registry throws, and an empty slot counts as not out.
    for (const auto& holder : pool->objRegistry.at(static_cast<std::size_t>(entry)).pooledObjs)
        if (holder && holder->activeSelf()) ++out;
    return out;
}

}  // namespace weapons_test
