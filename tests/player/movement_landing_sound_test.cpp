// The landing sound follows the tag of the ground under the player.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

// The clip is 10 ms of silence (441 samples at 44100 Hz). The tests compare only the name, which
// ends up as the reference's path.
engine::AssetRef<engine::AudioClip> clip(const char* name) {
    return {name, engine::AudioClip::fromSamples(std::vector<std::int16_t>(441, 0), 1, 44100)};
}

struct GroundCase {
    const char* tag;
    const char* expected;  // the clip's name; empty: a clip that is not set keeps the previous one
};

class LandingSound : public MovementFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(LandingSound, ChosenByTheGroundTag) {
    const GroundCase& c = GetParam();
    // The slab is 0.1 m thick and centred at 0.05, so its top lies at 0.1, above the ground tagged
    // Dirt. The player therefore stands on the tag under test.
    const std::string slab = std::string(R"({"name": "Slab", "tag": ")") + c.tag +
                             R"(", "position": [0, 0.05, 0], "components": [
        {"type": "BoxCollider", "size": [4, 0.1, 4]}]})";
    // The player starts 0.4 m above the slab and nothing has stepped yet, so the clips below are
    // in place before the first contact.
    build({0, 0.5f, 0}, "", slab);
    footsteps->dirtLand = clip("dirt");
    footsteps->woodLand = clip("wood");
    footsteps->waterLand = clip("water");
    footsteps->stoneLand = clip("stone");
    // metalLand stays unset
    seconds(0.5);
    ASSERT_TRUE(walker->grounded);
    EXPECT_EQ(walker->landfx.path, c.expected) << c.tag;
}

// Untagged ground is expected to fall back to the dirt clip.
INSTANTIATE_TEST_SUITE_P(Movement, LandingSound,
                         ::testing::Values(GroundCase{"Dirt", "dirt"}, GroundCase{"Wood", "wood"},
                                           GroundCase{"Water", "water"}, GroundCase{"Stone", "stone"},
                                           GroundCase{"Untagged", "dirt"}, GroundCase{"Metal", ""}));

TEST_F(LandingSound, LaddersAndWaterOverrideTheGround) {
    // The deck is Wood so that each outcome can be told apart: ordinary ground would select
    // "wood", swimming must leave "previous", and climbing must give "dirt". inWater stays set in
    // the climbing part, where only swimming is cleared.
    build({0, 0.1f, 0}, "", R"({"name": "Deck", "tag": "Wood", "position": [0, 0.05, 0], "components": [
        {"type": "BoxCollider", "size": [4, 0.1, 4]}]})");
    footsteps->dirtLand = clip("dirt");
    footsteps->woodLand = clip("wood");
    walker->landfx = clip("previous");
    walker->swimming = walker->inWater = true;
    seconds(0.3);
    EXPECT_EQ(walker->landfx.path, "previous") << "swimming keeps the last ground's sound";
    walker->swimming = false;
    walker->climbing = true;
    seconds(0.1);
    EXPECT_EQ(walker->landfx.path, "dirt") << "ladders land like dirt";
}

TEST_F(LandingSound, NoneWithoutTheFootstepComponent) {
    cameraComponents = "";
    build({0, 3, 0});
    ASSERT_EQ(footsteps, nullptr);
    // Long enough for the 3 m drop to end, so the walker goes through a whole landing with no
    // Footsteps to ask for a clip.
    seconds(1.5);
    ASSERT_TRUE(walker->grounded) << "the fall has landed";
    EXPECT_FALSE(walker->landfx);
}

}  // namespace
}  // namespace movement_test
