// Shifting the world back under a player who walked far from the origin: what moves, by how much, and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "player/world_recenter.h"
#include "tests/support/game_world.h"

namespace {

using engine::Vector3;

// A player with the recentre, a crate with a lid on it, the fade cover, a static wall and world-space smoke.
std::string num(float v) { return std::to_string(v); }

std::string vec(Vector3 v) { return "[" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "]"; }

// A player with the recentre, a crate with a lid on it, the fade cover, a static wall and world-space smoke.
std::string scene(Vector3 player) {
    return R"({"objects": [
  {"name": "Player", "position": )" +
           vec(player) + R"(, "components": [{"type": "WorldRecenter"}]},
  {"name": "Crate", "position": [610, 1, 405], "children": [{"name": "Lid", "position": [0, 1, 0]}]},
  {"name": "Fade", "layer": 14, "position": [3, 0, 0]},
  {"name": "Wall", "position": [620, 1, 400], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]},
  {"name": "Smoke", "position": [605, 2, 400], "components": [{"type": "ParticleSystem", "simulationSpace": "World",
    "playOnAwake": false, "startSpeed": 0, "startLifetime": 100, "gravityModifier": 0}]}
]})";
}

void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct Scene {
    testing_support::GameWorld game;
    WorldRecenter* recenter = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    std::vector<engine::Particle> bornAt;  // the smoke stands still: no speed, no gravity

    explicit Scene(Vector3 player) {
        const auto errors = game.loadSceneJson(scene(player));
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        recenter = game.find("Player")->getComponent<WorldRecenter>();
        smoke = game.find("Smoke")->getComponent<engine::ParticleSystem>();
        smoke->emit(3);
        bornAt.assign(smoke->particles().begin(), smoke->particles().end());
    }
    Vector3 at(const char* path) { return game.find(path)->transform().position(); }
};

TEST(WorldRecenter, ShiftsEverythingButTheFadeCoverHorizontallyOnceBeyondTheThreshold) {
    struct Case {
        Vector3 player;
        Vector3 shift;
    };
    const Case cases[] = {
        {{699, 50, 0}, {0, 0, 0}},          // inside the threshold, however high
        {{600, 20, 400}, {-600, 0, -400}},  // 721 m out: back to the origin, height kept
    };
    for (const Case& c : cases) {
        const std::string what = "player at " + vec(c.player);
        Scene s(c.player);
        ASSERT_EQ(s.recenter->threshold, 700) << what;
        s.game.step();

        const struct {
            const char* name;
            Vector3 before;
            Vector3 shift;
        } objects[] = {
            {"Player", c.player, c.shift},         {"Crate", {610, 1, 405}, c.shift},
            {"Crate/Lid", {610, 2, 405}, c.shift},  // moves with its root only
            {"Fade", {3, 0, 0}, {0, 0, 0}},        {"Wall", {620, 1, 400}, c.shift},
        };
        for (const auto& o : objects) expectNear(s.at(o.name), o.before + o.shift, what + ": " + o.name);

        ASSERT_EQ(s.smoke->particleCount(), 3) << what;
        for (int i = 0; i < 3; ++i)
            expectNear(s.smoke->particles()[i].position, s.bornAt[i].position + c.shift, what + ": smoke particle");

        // The static wall's collision moved at once, without waiting for a physics step.
        const Vector3 wall = Vector3{620, 1, 400} + c.shift;
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::raycast(wall + Vector3{0, 10, 0}, {0, -1, 0}, hit, 20)) << what;
        EXPECT_EQ(hit.object(), s.game.find("Wall")) << what;
        EXPECT_NEAR(hit.point.y, 2, 1e-3f) << what;

        const float expectedTime = c.shift.x != 0 ? engine::Time::time() : 0;
        EXPECT_EQ(s.recenter->worldRecenterTime, expectedTime) << what;
    }
}

TEST(WorldRecenter, WaitsWhileTheGameIsFrozen) {
    Scene s({600, 20, 400});
    s.recenter->worldRecenterTime = -1;
    engine::Time::setTimeScale(0);
    s.game.step(3);
    expectNear(s.at("Player"), {600, 20, 400}, "frozen");
    expectNear(s.at("Crate"), {610, 1, 405}, "frozen");
    EXPECT_EQ(s.recenter->worldRecenterTime, engine::Time::time()) << "the shift is still due";

    engine::Time::setTimeScale(1);
    s.game.step();
    expectNear(s.at("Player"), {0, 20, 0}, "resumed");
    expectNear(s.at("Crate"), {10, 1, 5}, "resumed");
    expectNear(s.smoke->particles()[0].position, s.bornAt[0].position + Vector3{-600, 0, -400}, "resumed");
}

}  // namespace
