// Splashes: the player dropping in, loose things falling in, and the gap between two.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/player/water_fixture.h"

namespace water_test {
namespace {

using engine::Time;

constexpr int kBurst = 12 + 5;  // the emission rates of the splash's two emitters

struct EntryCase {
    const char* name;
    engine::Vector3 feet;
    float stickY;
    bool splash;
};

class PlayerSplash : public WaterFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PlayerSplash, OnlyAnAirborneEntrySplashes) {
    const EntryCase& c = GetParam();
    build(c.feet, "", water(Pool(1).at(0, 6).alongZ(8)));
    footsteps->waterLand = tone("splash", 20000);
    stick(0, c.stickY);
    const float peak = loudestOver(2);
    ASSERT_TRUE(walker->inWater) << c.name << " at " << position().z << " speed " << horizontalSpeed();
    EXPECT_EQ(splashParticles(), c.splash ? kBurst : 0) << c.name;
    EXPECT_EQ(peak > 0.1f, c.splash) << c.name << ": the water landing clip, heard " << peak;
    if (!c.splash) return;
    const engine::Vector3 at = object("Splash").transform().position();
    EXPECT_NEAR(at.y, 1.01f, 1e-4f);
    EXPECT_NEAR(at.z, 6, 0.5f) << "where the player came down";
}

INSTANTIATE_TEST_SUITE_P(Water, PlayerSplash,
                         ::testing::Values(EntryCase{"dropped in", {0, 4, 6}, 0, true},
                                           EntryCase{"walked in", {0, 0, 0}, 0.35f, false}));

// Balls of radius 0.2 dropped over a pool whose surface is at 1: each meets the water
// when its centre reaches 1.2, sqrt(2 (start - 1.2) / g) seconds after the start.
struct Drop {
    const char* name;
    const char* tag;
    float x, start;
};

std::string ball(const Drop& d) {
    return std::string(R"({"name": ")") + d.name + R"(", "tag": ")" + d.tag + R"(", "position": [)" +
           std::to_string(d.x) + ", " + std::to_string(d.start) + R"(, 20], "components": [
        {"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.2}]})";
}

TEST_F(PlayerSplash, LooseThingsSplashWithTheGapSinceTheLastSplash) {
    const Drop drops[] = {
        {"Resting Plank", "Wood", 16, 0.2f},  // in the water from the start, deep below the surface
        {"Box", "Usable", 18, 2.2f},          // 0.45 s: splashes
        {"Pan", "Metal", 19, 3.96f},          // 0.75 s: too soon after the box
        {"Chest", "Untagged", 20, 8.86f},     // 1.25 s: splashes by its name, 0.8 s after the box
        {"Pebble", "Untagged", 21, 31.9f},    // 2.5 s: not a thing that splashes
    };
    std::string objects = water(Pool(1).at(20, 20));
    for (const Drop& d : drops) objects += "," + ball(d);
    build({0, 0, 0}, "", objects);
    const float start = Time::time();

    ASSERT_TRUE(until([&] { return splashParticles() > 0; }, 1));
    EXPECT_NEAR(zone().lastSplashTime - start, 0.45f, 0.05f) << "the box, not the plank already in the water";
    EXPECT_EQ(splashParticles(), kBurst);
    seconds(0.5);
    EXPECT_EQ(splashParticles(), kBurst) << "the pan came 0.3 s after the box";
    seconds(0.5);
    EXPECT_EQ(splashParticles(), 2 * kBurst);
    EXPECT_NEAR(zone().lastSplashTime - start, 1.25f, 0.05f);
    EXPECT_NEAR(object("Splash").transform().position().x, 20, 0.05f);
    seconds(1.5);
    EXPECT_TRUE(object("Pebble").transform().position().y < 1) << "the pebble is in the water";
    EXPECT_EQ(splashParticles(), 2 * kBurst);
}

}  // namespace
}  // namespace water_test
