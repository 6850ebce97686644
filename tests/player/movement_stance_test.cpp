// Crouch and prone toggles and the clearance checks that keep the player down under a low ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

// Off to the side until a test slides it over the player: its underside is `underside` metres above the ground.
std::string ceilingAt(float underside) {
    // The box is 0.5 m thick, so its centre goes 0.25 above the underside: 1.6 gives a box from
    // 1.6 to 2.1. At x = 50 it spans 47 to 53, clear of the player at the origin.
    return R"({"id": "ceiling", "name": "Ceiling", "position": [50, )" + std::to_string(underside + 0.25f) +
           R"(, 0], "components": [{"type": "BoxCollider", "size": [6, 0.5, 6]}]})";
}

class Stance : public MovementFixture {
protected:
    // The frames after the release let the walker see the button up, so the next tap counts as a
    // new press.
    void tap(const char* button) {
        hold(button, true);
        frames(2);
        hold(button, false);
        frames(2);
    }
    // Outlasts the delay between toggles and gives the capsule and camera heights time to reach
    // their targets.
    void settle() { seconds(1); }
    void moveCeiling(float x) {
        engine::Transform& t = object("Ceiling").transform();
        t.setPosition({x, t.position().y, 0});
        // Steps the world so that the walker's clearance checks meet the ceiling at its new place.
        frames(2);
    }
};

TEST_F(Stance, CrouchTogglesAndShrinksTheCapsule) {
    load();
    tap("Crouch");
    settle();
    EXPECT_TRUE(walker->crouched);
    EXPECT_FLOAT_EQ(walker->midPos, walker->crouchingCamHeight);
    EXPECT_NEAR(walker->capsule->height(), walker->crouchingCapsuleHeight, 1e-4f);
    EXPECT_NEAR(feetHeight(), 0, 0.05f) << "the shrunk capsule rests on the ground";
    tap("Crouch");
    settle();
    EXPECT_FALSE(walker->crouched);
    EXPECT_NEAR(walker->capsule->height(), walker->standingCapsuleheight, 1e-4f);
}

TEST_F(Stance, PushingTheStickFarStandsTheCrouchedPlayerUpToRun) {
    load();
    tap("Crouch");
    settle();
    ASSERT_TRUE(walker->crouched);
    stick(0, 1);
    seconds(2);
    EXPECT_FALSE(walker->crouched);
    EXPECT_TRUE(walker->canRun);
}

TEST_F(Stance, TwoCrouchPressesWithinTheDelayToggleOnce) {
    load();
    tap("Crouch");
    tap("Crouch");  // about 0.07 s later
    settle();
    EXPECT_TRUE(walker->crouched);
}

TEST_F(Stance, LowCeilingKeepsTheCrouchedPlayerDown) {
    // An underside at 1.6 m is too low for the 2 m standing capsule but leaves room to crouch. The
    // ceiling slides in only after the crouch, since it would overlap a standing player.
    load({0, 0, 0}, "", ceilingAt(1.6f));
    tap("Crouch");
    settle();
    ASSERT_TRUE(walker->crouched);
    moveCeiling(0);
    tap("Crouch");
    settle();
    EXPECT_TRUE(walker->crouched) << "no room to stand";
    hold("Jump", true);
    seconds(0.5);
    hold("Jump", false);
    EXPECT_TRUE(walker->crouched) << "a jump does not stand the player up either";
    EXPECT_LT(feetHeight(), 0.1f);
    moveCeiling(50);
    tap("Crouch");
    settle();
    EXPECT_FALSE(walker->crouched);
}

TEST_F(Stance, ProneLiesDownAndNeedsRoomToGetUp) {
    // Lower than in the crouch test, because here even kneeling has to be refused.
    load({0, 0, 0}, "", ceilingAt(1.2f));
    tap("Prone");
    settle();
    ASSERT_TRUE(walker->prone);
    EXPECT_FALSE(walker->crouched);
    EXPECT_FLOAT_EQ(walker->midPos, walker->proneCamHeight);
    // Prone has no capsule height field of its own: it is the crouching height divided by 1.15.
    EXPECT_NEAR(walker->capsule->height(), walker->crouchingCapsuleHeight / 1.15f, 1e-4f);

    moveCeiling(0);
    tap("Prone");
    settle();
    EXPECT_TRUE(walker->prone) << "no room to stand";
    tap("Crouch");
    settle();
    EXPECT_TRUE(walker->prone) << "no room to kneel";

    moveCeiling(50);
    tap("Crouch");
    settle();
    EXPECT_FALSE(walker->prone);
    EXPECT_TRUE(walker->crouched) << "from prone a crouch press kneels";
}

TEST_F(Stance, ProneSlowsWalking) {
    load();
    tap("Prone");
    settle();
    // A light push, since a full one makes a crouched player stand up and run.
    stick(0, 0.35f);
    seconds(3);
    // The product is about 0.35 m/s. Without one of the last two factors it would be at least
    // 0.63, far outside the tolerance.
    EXPECT_NEAR(horizontalSpeed(), 4 * 0.35f * 0.45f * 0.55f, 0.1f) << "prone keeps the crouch factor as well";
}

struct LeanCase {
    const char* button;
    bool wallOnTheLeft;
    float expected;  // leanAmt with the defaults; negative leans left
};

class Lean : public MovementFixture, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(Lean, LeansAroundCornersButNotIntoWalls) {
    const LeanCase& c = GetParam();
    // The wall's near face is at x = -0.8 and the capsule reaches to -0.5, which leaves 0.3 m,
    // less than the 0.75 of a full lean.
    const char* wall = R"({"name": "Wall", "position": [-1, 1.5, 0], "components": [
        {"type": "BoxCollider", "size": [0.4, 3, 4]}]})";
    load({0, 0, 0}, "", c.wallOnTheLeft ? wall : "");
    hold(c.button, true);
    seconds(1);
    EXPECT_FLOAT_EQ(walker->leanAmt, c.expected) << c.button;
    // leanAmt is the target and jumps to its value, while leanPos eases towards it; hence the
    // second of waiting and the looser tolerance.
    EXPECT_NEAR(walker->leanPos, c.expected, 0.01f) << "the smoothed lean has caught up";
    hold(c.button, false);
    seconds(1);
    EXPECT_NEAR(walker->leanPos, 0, 0.01f);
}

// The last case has the wall on the left and leans right, so a wall must block only the lean
// towards it.
INSTANTIATE_TEST_SUITE_P(Movement, Lean,
                         ::testing::Values(LeanCase{"Lean Left", false, -0.75f}, LeanCase{"Lean Right", false, 0.75f},
                                           LeanCase{"Lean Left", true, 0}, LeanCase{"Lean Right", true, 0.75f}));

// The lean capsule rides the head, inside the player's own capsule: it shields the head without shoving the body.
TEST_F(MovementFixture, TheLeanCapsuleShowsWhileLeaningAndNeverShovesItsPlayer) {
    // The pivot is kinematic, so contacts cannot move it, and it overlaps the player's capsule
    // from the start. That overlap would push the player away if the two were allowed to collide.
    load({0, 0, 0}, R"(, "leanObj": "pivot")", R"({"id": "pivot", "name": "Lean Pivot", "layer": 20,
        "position": [0.2, 1.4, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "CapsuleCollider", "height": 1.5}]})");
    ASSERT_TRUE(walker->leanCol);
    hold("Lean Right", true);
    seconds(1);
    EXPECT_TRUE(walker->leanCol->enabled());
    EXPECT_LT(horizontalSpeed(), 0.01f);
    // The distance from the starting point also catches a shove that was already over when the
    // speed was read.
    EXPECT_LT(std::hypot(position().x, position().z), 0.02f) << "pushed by its own lean capsule";
    hold("Lean Right", false);
    // Allows time for the lean to ease back before the capsule is expected to be off.
    seconds(0.5);
    EXPECT_FALSE(walker->leanCol->enabled());
}

}  // namespace
}  // namespace movement_test
