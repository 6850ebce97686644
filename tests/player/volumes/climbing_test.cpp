// Ladders and ledge climbs: the walker's climbing state they drive and where the player ends up.
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "player/volumes/edge_climb_trigger.h"
#include "player/volumes/edge_climb_trigger_activate.h"
#include "player/volumes/ladder.h"
#include "tests/player/movement_fixture.h"
#include "tests/player/volumes/volume_scene.h"

namespace volume_test {
namespace {

using engine::Vector3;

// Puts the walking player into ladder and ledge trigger volumes, drives it with stick and buttons,
// and checks the walker's climbing flags and where the body ends up. The ladder tests share the
// scene from loadLadder(), whose player starts inside the volume, so climbing is expected straight
// after loading. The ledge test builds its own scene and has to walk into the volume first.
class Climbing : public movement_test::MovementFixture {
protected:
    Climbing() {
    }

    // A wall with a ladder volume in front of it, the player standing in the volume.
    void loadLadder(bool playClimbingAudio = true) {
        const std::string ladder = std::string(R"(, {"type": "Ladder", "playClimbingAudio": )") +
                                   (playClimbingAudio ? "true" : "false") + "}";
        // The volume spans z from -0.6 to 1.1 and y from 0 to 7, so a player at the origin is
        // inside it with its feet at the lower end. It reaches just into the wall, whose front
        // face is at z = 1.
        load({0, 0, 0}, "",
             box("Wall", {0, 4, 1.1f}, {3, 8, 0.2f}, false) + "," +
                 box("Ladder", {0, 3.5f, 0.25f}, {1.2f, 7, 1.7f}, true, ladder));
    }
};

TEST_F(Climbing, LadderHoldsThePlayerAndJumpClimbsUpCrouchClimbsDown) {
    loadLadder();
    EXPECT_TRUE(walker->climbing);
    const float ground = feetHeight();
    EXPECT_NEAR(ground, 0, 0.05f) << "no gravity-free drift while standing on the ladder";

    hold("Jump", true);
    // More than 1.2 m in 0.6 s asks for an average above 2 m/s, the same rate the crouch check
    // below asks for on the way down.
    seconds(0.6);
    hold("Jump", false);
    const float up = feetHeight();
    EXPECT_GT(up, 1.2f) << "three quarters of the climbing speed upward";
    seconds(0.5);
    EXPECT_NEAR(feetHeight(), up, 0.05f) << "hangs on the ladder without input";
    EXPECT_TRUE(walker->climbing);

    hold("Crouch", true);
    seconds(0.3);
    EXPECT_LT(feetHeight(), up - 0.6f) << "holding crouch moves down the ladder";
    EXPECT_FALSE(walker->crouched) << "crouch on a ladder is a direction, not a stance";
    ASSERT_TRUE(until([&] { return feetHeight() < 0.05f; }, 2));
    hold("Crouch", false);
}

TEST_F(Climbing, LeavingTheLadderEndsTheClimbWithALandingGrace) {
    loadLadder();
    ASSERT_TRUE(walker->climbing);
    // Set by hand so that the check after leaving proves the flag was cleared, not that it was
    // never set.
    walker->jumpBtn = true;
    stick(0, -1);
    ASSERT_TRUE(until([&] { return !walker->climbing; }, 3));
    const float left = engine::Time::time();
    EXPECT_FALSE(walker->jumpBtn);
    EXPECT_NEAR(walker->landStartTime, left + Ladder::kLandingGrace, 0.03f);
    EXPECT_LT(position().z, -0.9f) << "left by walking backward out of the volume";
}

class LadderAudio : public Climbing, public ::testing::WithParamInterface<bool> {};

// The mute flag is the inverse of playClimbingAudio while on the ladder, but must be false after
// leaving in both runs.
TEST_P(LadderAudio, SilentLadderMutesTheClimbingStepsUntilThePlayerLeaves) {
    const bool playClimbingAudio = GetParam();
    loadLadder(playClimbingAudio);
    ASSERT_TRUE(walker->climbing);
    EXPECT_EQ(walker->noClimbingSfx, !playClimbingAudio);
    stick(0, -1);
    ASSERT_TRUE(until([&] { return !walker->climbing; }, 3));
    EXPECT_FALSE(walker->noClimbingSfx);
}

INSTANTIATE_TEST_SUITE_P(Volumes, LadderAudio, ::testing::Bool());

TEST_F(Climbing, LedgeVolumePullsThePlayerOntoTheLedgeThenSwitchesOffUntilRearmed) {
    // A 1.6 m ledge: twice what the walker steps up. Its climb volume hugs the face; the re-arming volume
    // lies on the approach.
    const std::string objects =
        box("Ledge", {0, 0.8f, 3}, {4, 1.6f, 4}, false) + "," +
        box("Ledge Climb", {0, 1.2f, 0.7f}, {3, 2.4f, 1}, true, R"(, {"type": "EdgeClimbTrigger"})",
            R"(, "id": "climb")") +
        "," +
        box("Ledge Rearm", {0, 1, -4}, {3, 2, 1}, true,
            R"(, {"type": "EdgeClimbTriggerActivate", "triggerToActivate": "climb"})");
    // The start at z = -2 lies between the re-arming volume (z -4.5 to -3.5) and the climb volume
    // (0.2 to 1.2), so walking forward meets only the climb volume.
    load({0, 0, -2}, "", objects);
    auto* climbBox = object("Ledge Climb").getComponent<engine::BoxCollider>();

    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->climbing; }, 2));
    EXPECT_TRUE(walker->noClimbingSfx);
    // The ledge begins at z = 1 and the climb volume ends at 1.2, so z above 1.7 means the player
    // is up and well past the volume, not hanging at its edge.
    ASSERT_TRUE(until([&] { return feetHeight() > 1.55f && position().z > 1.7f; }, 10))
        << "feet " << feetHeight() << " z " << position().z;
    ASSERT_TRUE(until([&] { return !climbBox->enabled(); }, 1));
    EXPECT_FALSE(walker->climbing);
    EXPECT_FALSE(walker->noClimbingSfx);
    stick(0, 0);
    seconds(0.5);
    EXPECT_NEAR(feetHeight(), 1.6f, 0.05f) << "stands on the ledge";

    // Walking back past the re-arming volume switches the climb volume on again.
    walker->transform().setPosition({0, 1, -4});
    // Moving the transform only places the player; the overlap with the re-arming volume is
    // noticed while the world steps.
    seconds(0.2);
    EXPECT_TRUE(climbBox->enabled());
}

}  // namespace
}  // namespace volume_test
