// Footsteps: the list by stance, ladder, water and the ground's tag, and what keeps them quiet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "tests/player/water_fixture.h"

namespace water_test {
namespace {

// Each list holds one clip named after it, at a volume of its own.
struct StepList {
    const char* name;
    // Pointers to members rather than to one object's fields, so the same table fills the player's
    // Footsteps in `walkOn` and a bare local one in the terrain test.
    Footsteps::ClipList Footsteps::*list;
    float Footsteps::*volume;
    float level;
};
constexpr StepList kLists[] = {
    {"dirt", &Footsteps::dirtSteps, &Footsteps::dirtStepVol, 0.31f},
    {"stone", &Footsteps::stoneSteps, &Footsteps::stoneStepVol, 0.32f},
    {"grass", &Footsteps::grassSteps, &Footsteps::grassStepVol, 0.33f},
    {"gravel", &Footsteps::gravelSteps, &Footsteps::gravelStepVol, 0.34f},
    {"sand", &Footsteps::sandSteps, &Footsteps::sandStepVol, 0.35f},
    {"default", &Footsteps::defaultSteps, &Footsteps::defaultStepVol, 0.36f},
    {"wood", &Footsteps::woodSteps, &Footsteps::woodStepVol, 0.37f},
    {"metal", &Footsteps::metalSteps, &Footsteps::metalStepVol, 0.38f},
    {"water", &Footsteps::waterSounds, &Footsteps::waterSoundVol, 0.8f},
    {"climb", &Footsteps::climbSounds, &Footsteps::climbSoundVol, 0.39f},
    {"prone", &Footsteps::proneSteps, &Footsteps::proneStepVol, 0.41f},
};

// Shared by the two parameterised suites below. `walkOn` leaves the player in a state where a step
// should sound, and each case then changes what it needs before calling `FootstepSfx` itself.
class FootstepFixture : public WaterFixture {
protected:
    // The player walking forward on a wide slab tagged `ground`, every list filled.
    void walkOn(const std::string& ground) {
        // The slab is 0.1 thick and centred at 0.05, so its top lies at 0.1, the height the player
        // is built at.
        build({0, 0.1f, 0}, "", R"({"name": "Slab", "tag": ")" + ground + R"(", "position": [0, 0.05, 0],
            "components": [{"type": "BoxCollider", "size": [60, 0.1, 60]}]})");
        // Every list gets a clip, not just the expected one, so a wrong choice shows up as another
        // clip's name instead of as silence.
        for (const StepList& l : kLists) {
            footsteps->*l.list = {tone(l.name, 20000)};
            footsteps->*l.volume = l.level;
        }
        // Standing still first puts the landing well in the past: a landing 0.2 s ago still
        // silences steps, as the "just landed" case below shows.
        seconds(1);
        // The stick stays pushed when `walkOn` returns. Without move input `FootstepSfx` plays
        // nothing.
        stick(0, 1);
        seconds(0.2);
    }
};

struct ChoiceCase {
    const char* ground;
    // Applied once the player is already walking, to override single flags of the walker.
    std::function<void(FPSRigidBodyWalker&)> state;
    const char* list;
    float volume;
};

void onFoot(FPSRigidBodyWalker&) {}

class FootstepChoice : public FootstepFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FootstepChoice, ListByStateThenGround) {
    const ChoiceCase& c = GetParam();
    walkOn(c.ground);
    ASSERT_TRUE(walker->grounded);
    EXPECT_EQ(footsteps->materialType, c.ground) << "the walker hands over the ground's tag";
    EXPECT_FALSE(footsteps->onTerrain);
    // No frame runs between forcing the flags and `FootstepSfx`, so the walker's own update cannot
    // put them back first.
    c.state(*walker);
    footsteps->FootstepSfx();
    EXPECT_EQ(footsteps->footStepClip.path, c.list) << c.ground;
    EXPECT_FLOAT_EQ(footsteps->volumeAmt, c.volume);
    // The choice is checked twice: in the fields of Footsteps above, and here on the source that
    // has to play it.
    const engine::AudioSource& source = *footsteps->audioSource;
    EXPECT_EQ(source.clip().path, c.list);
    EXPECT_FLOAT_EQ(source.volume(), c.volume);
    EXPECT_TRUE(source.isPlaying());
}

// The rows also fix the precedence: prone and climbing each win over water, and water wins over
// the ground's tag. `noClimbingSfx` sends a climber back to the ground's list. A "Water" tag alone
// gives the default list, since only `inWater` selects the water one. Holding the breath halves
// that volume, 0.8 to 0.4.
INSTANTIATE_TEST_SUITE_P(
    Water, FootstepChoice,
    ::testing::Values(
        ChoiceCase{"Grass", onFoot, "grass", 0.33f}, ChoiceCase{"Stone", onFoot, "stone", 0.32f},
        ChoiceCase{"Gravel", onFoot, "gravel", 0.34f}, ChoiceCase{"Wood", onFoot, "wood", 0.37f},
        ChoiceCase{"Sand", onFoot, "sand", 0.35f}, ChoiceCase{"Metal", onFoot, "metal", 0.38f},
        ChoiceCase{"Dirt", onFoot, "dirt", 0.31f}, ChoiceCase{"Untagged", onFoot, "default", 0.36f},
        ChoiceCase{"Water", onFoot, "default", 0.36f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.prone = true; }, "prone", 0.41f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.climbing = true; }, "climb", 0.39f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.climbing = w.noClimbingSfx = true; }, "stone", 0.32f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.inWater = true; }, "water", 0.8f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.inWater = w.holdingBreath = true; }, "water", 0.4f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.inWater = w.climbing = true; }, "climb", 0.39f},
        ChoiceCase{"Stone", [](FPSRigidBodyWalker& w) { w.prone = w.inWater = true; }, "prone", 0.41f}));

struct QuietCase {
    const char* name;
    // Takes the Footsteps as well as the walker because one case empties a clip list.
    std::function<void(FPSRigidBodyWalker&, Footsteps&)> state;
    bool heard;
};

class FootstepQuiet : public FootstepFixture, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(FootstepQuiet, HeardOnlyWhenAliveMovingAndSettled) {
    const QuietCase& c = GetParam();
    walkOn("Dirt");
    c.state(*walker, *footsteps);
    footsteps->FootstepSfx();
    const float peak = loudestOver(0.1);
    // The dirt clip plays at 0.31, so a peak limit of 0.1 separates a step from silence with room
    // on both sides.
    EXPECT_EQ(peak > 0.1f, c.heard) << c.name << ": " << peak;
    // A quiet case must also leave no clip chosen, which tells it apart from a clip chosen but
    // played too softly.
    EXPECT_EQ(static_cast<bool>(footsteps->footStepClip), c.heard) << c.name;
}

// Each row after the first breaks one condition of the walking case. The emptied list is the one
// the "Dirt" slab uses while the others stay filled, so an empty list must not fall back to the
// default steps. One hit point already counts as too few.
INSTANTIATE_TEST_SUITE_P(
    Water, FootstepQuiet,
    ::testing::Values(
        QuietCase{"walking", [](FPSRigidBodyWalker&, Footsteps&) {}, true},
        QuietCase{"an empty list", [](FPSRigidBodyWalker&, Footsteps& f) { f.dirtSteps.clear(); }, false},
        QuietCase{"one hit point left", [](FPSRigidBodyWalker& w, Footsteps&) { w.FPSPlayerComponent->hitPoints = 1; },
                  false},
        QuietCase{"no move input", [](FPSRigidBodyWalker& w, Footsteps&) { w.inputX = w.inputY = 0; }, false},
        QuietCase{"just landed",
                  [](FPSRigidBodyWalker& w, Footsteps&) { w.landStartTime = engine::Time::time() - 0.2f; }, false},
        QuietCase{"airborne", [](FPSRigidBodyWalker& w, Footsteps&) { w.grounded = false; }, false}));

// Needs no world: `terrainSteps` is called directly on a local Footsteps. Each material has
// numbered texture slots, and the test fills a different one per material to show that any of the
// three can match.
TEST(FootstepTerrain, TextureIndexTriplesPickTheList) {
    Footsteps steps;
    steps.stoneTex1 = 1;
    steps.grassTex2 = 2;
    steps.gravelTex3 = 3;
    steps.sandTex1 = 4;
    // Sand takes 4 and 6 but not 5, so index 5 has to give the default list: the slots are single
    // values, not the ends of a range.
    steps.sandTex3 = 6;
    struct Case {
        int index;
        const Footsteps::ClipList* list;
        float Footsteps::*volume;
    };
    const Case cases[] = {
        {0, &steps.dirtSteps, &Footsteps::dirtStepVol},       {1, &steps.stoneSteps, &Footsteps::stoneStepVol},
        {2, &steps.grassSteps, &Footsteps::grassStepVol},     {3, &steps.gravelSteps, &Footsteps::gravelStepVol},
        {4, &steps.sandSteps, &Footsteps::sandStepVol},       {6, &steps.sandSteps, &Footsteps::sandStepVol},
        {5, &steps.defaultSteps, &Footsteps::defaultStepVol}, {-1, &steps.defaultSteps, &Footsteps::defaultStepVol}};
    float level = 0.1f;
    // Counts up from 0.11 for dirt to about 0.21 for prone, so no two lists share a volume.
    for (const StepList& l : kLists) steps.*l.volume = level += 0.01f;
    for (const Case& c : cases) {
        // Starts at 0, which no list uses, so a call that leaves the volume unset fails below.
        float volume = 0;
        // Compared by address, because the lists are never filled here and would all be equal by
        // value.
        EXPECT_EQ(&steps.terrainSteps(c.index, volume), c.list) << c.index;
        EXPECT_EQ(volume, steps.*c.volume) << c.index;
    }
}

}  // namespace
}  // namespace water_test
