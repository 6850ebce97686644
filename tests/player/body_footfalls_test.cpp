// The body's gait clips step the player's feet: the part of the current view
// calls the footsteps (never both, so no step sounds twice), walking steps and
// standing still does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "player/body_footfalls.h"
#include "tests/player/body_fixture.h"
#include "tests/player/water_fixture.h"

namespace water_test {
namespace {

// Stands the player on a dirt slab with the body template beside it, and listens to the footstep
// source.
class BodyFootfallsTest : public WaterFixture {
protected:
    void SetUp() override {
        build({0, 0.1f, 0}, "",
              std::string(R"({"name": "Slab", "tag": "Dirt", "position": [0, 0.05, 0],
                  "components": [{"type": "BoxCollider", "size": [60, 0.1, 60]}]},)") +
                  body_test::kBodyObject);
        // The only clip given for dirt, the slab's tag, so a step on it has something to play.
        footsteps->dirtSteps = {tone("dirt", 20000)};
        seconds(1);
        body.emplace(world);
    }
    // Optional because the body can only be looked up once SetUp has built the scene.
    std::optional<body_test::Body> body;
};

TEST_F(BodyFootfallsTest, OnlyThePartOfTheCurrentViewSteps) {
    struct Case {
        bool thirdPerson;
        bool legsStep, modelSteps;
    };
    stick(0, 1);
    seconds(0.3);
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.thirdPerson ? "third person" : "first person");
        body->character->thirdPersonShown = c.thirdPerson;
        for (const bool legs : {true, false}) {
            // Silences the previous step. No time runs between this and the check, so a playing
            // source can only come from the call in between.
            footsteps->audioSource->stop();
            (legs ? body->legs : body->model)->getComponent<BodyFootfalls>()->FootstepSfx();
            EXPECT_EQ(footsteps->audioSource->isPlaying(), legs ? c.legsStep : c.modelSteps) << (legs ? "legs" : "model");
        }
    }
}

TEST_F(BodyFootfallsTest, WalkingStepsAndStandingStillDoesNot) {
    // Measured before the stick is touched, while the player has not yet walked.
    EXPECT_EQ(onsetsOver(1.5), 0) << "standing";
    stick(0, 1);
    // Leaves the start of the walk out of the count.
    seconds(0.3);
    const int steps = onsetsOver(2);
    EXPECT_GE(steps, 3) << "about two footfalls a second at a walk";
    EXPECT_LE(steps, 10);
}

}  // namespace
}  // namespace water_test
