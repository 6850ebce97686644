// The body's controllers follow the movement of a real walking player: the
// parameters read the motion and the stance, and the controllers reach the
// matching state, the first-person legs in step with the third-person model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "tests/player/body_fixture.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

using body_test::Body;

// NaN is unequal even to itself, so the test has to look for it with std::isnan, not with ==.
constexpr float kAny = NAN;  // a parameter the case does not look at

// How a case brings the player into its stance: crouch and prone by tapping the button, swim and
// climb by setting the walker's flags.
enum class Setup { None, Crouch, Prone, Swim, Climb };

struct MotionCase {
    const char* name;
    Setup setup;
    float stickX, stickY;
    float feetY;  // where the player starts; high up it is still falling when looked at
    BodyMoveState state;
    const char* animState;
    // Expected parameters with the default walker settings (m/s, degrees).
    float forwardSpeed, strafeAmt, moveDir;
};

// googletest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

// Plain TEST_F tests share this class with the parameterized one; they must not call GetParam(),
// which has no value there.
class BodyMotion : public MovementFixture, public ::testing::WithParamInterface<MotionCase> {
protected:
    // Holds the button for two frames and then leaves it up for two, so both the press and the
    // release fall into frames that run. A tap therefore moves the game on by four frames.
    void tap(const char* button) {
        hold(button, true);
        frames(2);
        hold(button, false);
        frames(2);
    }
};

TEST_P(BodyMotion, ParametersAndStateFollowTheMovement) {
    const MotionCase& c = GetParam();
    // Fall damage is off so that the player dropped from 20 m isn't hurt. The scene must be loaded
    // before Body looks for its parts.
    load({0, c.feetY, 0}, R"(, "fallDamageMultiplier": 0)", body_test::kBodyObject);
    Body body(world);
    if (c.setup == Setup::Crouch) tap("Crouch");
    if (c.setup == Setup::Prone) tap("Prone");
    stick(c.stickX, c.stickY);
    // The airborne case is looked at after 0.4 seconds, while the player is still falling; the
    // others get 2.5 seconds for speeds and transitions to settle.
    const double settle = c.feetY > 0 ? 0.4 : 2.5;
    for (double t = 0; t < settle; t += testing_support::HeadlessWorld::kFrameSeconds) {
        // Written again before each frame, so the stance holds even if the walker's own update
        // clears the flags.
        if (c.setup == Setup::Swim) walker->swimming = walker->inWater = true;
        if (c.setup == Setup::Climb) walker->climbing = true;
        frames(1);
    }

    // Model and legs go through the same checks, which is what shows that the two controllers stay
    // in step.
    for (engine::Animator* anim : {body.modelAnim, body.legsAnim}) {
        EXPECT_EQ(anim->getInteger("MoveState"), static_cast<int>(c.state)) << c.name;
        // A controller may still be in a transition, so the state it is heading for counts too.
        EXPECT_TRUE(anim->currentState().isName(c.animState) || anim->nextState().isName(c.animState))
            << c.name << ": in " << anim->currentState().name.str();
        EXPECT_FLOAT_EQ(anim->getFloat("MoveX"), walker->inputXSmoothed) << c.name;
        EXPECT_FLOAT_EQ(anim->getFloat("MoveY"), walker->inputYSmoothed) << c.name;
        EXPECT_NEAR(anim->getFloat("Speed"), horizontalSpeed(), 0.05f) << c.name;
        if (!std::isnan(c.forwardSpeed)) {
            EXPECT_NEAR(anim->getFloat("ForwardSpeed"), c.forwardSpeed, 0.2f) << c.name;
        }
        if (!std::isnan(c.strafeAmt)) {
            EXPECT_NEAR(anim->getFloat("StrafeAmt"), c.strafeAmt, 0.05f) << c.name;
        }
        if (!std::isnan(c.moveDir)) {
            // Compared as an angle, so the ends of the range meet: for a walk backward, expected
            // at 180, a reading of -179 is only 1 degree off.
            EXPECT_NEAR(engine::mathf::deltaAngle(anim->getFloat("MoveDir"), c.moveDir), 0, 3) << c.name;
        }
        EXPECT_EQ(anim->getInteger("WeaponType"), 0);
        EXPECT_EQ(anim->getInteger("ArmsState"), 0);
    }
    // Only cases that end standing on the ground qualify; a swimmer, a climber or a falling player
    // has no ground under the feet to compare with.
    if (c.feetY == 0 && c.setup != Setup::Swim && c.setup != Setup::Climb) {
        EXPECT_NEAR(body.character->transform().position().y, feetHeight(), 0.02f) << c.name << ": feet on the ground";
    }
}

// Speeds are the stick times the 4 m/s walk: 0.35 gives 1.4 forward, 0.84 backward with the factor
// 0.6, and 0.77 crouched with 0.55. Full stick forward sprints at 9, while full stick sideways
// stays in the Ground state.
INSTANTIATE_TEST_SUITE_P(
    Body, BodyMotion,
    ::testing::Values(
        MotionCase{"stand", Setup::None, 0, 0, 0, BodyMoveState::Ground, "Idle", 0, 0, 0},
        MotionCase{"walk forward", Setup::None, 0, 0.35f, 0, BodyMoveState::Ground, "Walk", 4 * 0.35f, 0, 0},
        MotionCase{"walk backward", Setup::None, 0, -0.35f, 0, BodyMoveState::Ground, "Walk", -4 * 0.35f * 0.6f, 0,
                   180},
        MotionCase{"strafe right", Setup::None, 1, 0, 0, BodyMoveState::Ground, "Walk", 0, 1, 90},
        MotionCase{"strafe left", Setup::None, -1, 0, 0, BodyMoveState::Ground, "Walk", 0, -1, -90},
        MotionCase{"sprint", Setup::None, 0, 1, 0, BodyMoveState::Sprint, "Run", 9, 0, 0},
        MotionCase{"crouch", Setup::Crouch, 0, 0, 0, BodyMoveState::Crouch, "CrouchIdle", 0, 0, 0},
        MotionCase{"crouch walk", Setup::Crouch, 0, 0.35f, 0, BodyMoveState::Crouch, "CrouchWalk", 4 * 0.35f * 0.55f, 0,
                   0},
        MotionCase{"prone", Setup::Prone, 0, 0, 0, BodyMoveState::Prone, "ProneIdle", 0, 0, 0},
        MotionCase{"prone crawl", Setup::Prone, 0, 0.35f, 0, BodyMoveState::Prone, "ProneCrawl", kAny, 0, 0},
        MotionCase{"swim", Setup::Swim, 0, 0, 0, BodyMoveState::Swim, "Swim", kAny, kAny, kAny},
        MotionCase{"climb", Setup::Climb, 0, 0, 0, BodyMoveState::Climb, "Climb", kAny, kAny, kAny},
        MotionCase{"airborne", Setup::None, 0, 0, 20, BodyMoveState::Airborne, "JumpFall", 0, 0, 0}),
    [](const auto& info) {
        // googletest names take no spaces, so "walk forward" becomes "walk_forward". The results
        // must stay unique across the cases.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The stance blends ease in over their set times and back out, rather than jumping.
TEST_F(BodyMotion, SwimAndProneBlendsEaseInAndOut) {
    load({0, 0, 0}, "", body_test::kBodyObject);
    Body body(world);
    // Runs the game for about `s` seconds with the swim flags held at the given value, then reads
    // the parameter. The prone checks pass false to keep the player out of the water.
    const auto blendAfter = [&](const char* parameter, double s, bool swim) {
        for (double t = 0; t < s; t += testing_support::HeadlessWorld::kFrameSeconds) {
            walker->swimming = walker->inWater = swim;
            frames(1);
        }
        return body.modelAnim->getFloat(parameter);
    };
    const float swimTime = body.character->swimBlendTime;
    const float halfway = blendAfter("SwimBlend", swimTime / 2, true);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    // Adds a full blend time to the half already run, 1.5 times in all, so the blend must have
    // reached 1 and stopped there.
    EXPECT_FLOAT_EQ(blendAfter("SwimBlend", swimTime, true), 1);
    EXPECT_FLOAT_EQ(blendAfter("SwimBlend", swimTime * 1.1, false), 0);

    tap("Prone");
    ASSERT_TRUE(walker->prone);
    const float proneTime = body.character->proneTime;
    // The tap's own four frames already count toward the blend, so the upper bound is looser here
    // than for swimming.
    const float lying = blendAfter("ProneTransition", proneTime / 2, false);
    EXPECT_GT(lying, 0.3f);
    EXPECT_LT(lying, 0.8f);
    EXPECT_FLOAT_EQ(blendAfter("ProneTransition", proneTime, false), 1);
    seconds(1);  // past the prone toggle's delay
    tap("Prone");
    ASSERT_FALSE(walker->prone);
    EXPECT_FLOAT_EQ(blendAfter("ProneTransition", proneTime * 1.1, false), 0);
}

// The body turns after the player's yaw: smoothly, and all the way.
TEST_F(BodyMotion, TheBodyTurnsWithThePlayer) {
    load({0, 0, 0}, "", body_test::kBodyObject);
    Body body(world);
    // Only the camera is turned; the body has to pick up the new yaw by itself.
    object("Main Camera").transform().setRotation(engine::Quaternion::euler(0, 120, 0));
    frames(1);
    const float early = body.character->transform().eulerAngles().y;
    EXPECT_GT(early, 1);
    EXPECT_LT(early, 119) << "no snap";
    seconds(1);
    EXPECT_NEAR(engine::mathf::deltaAngle(body.character->transform().eulerAngles().y, 120), 0, 0.5f);
    stick(0, 0.35f);
    seconds(2);
    // The walk now heads 120 degrees away from +z, yet ForwardSpeed must read the full 1.4 and
    // MoveDir 0, because both are measured against the body.
    EXPECT_NEAR(body.modelAnim->getFloat("ForwardSpeed"), 4 * 0.35f, 0.2f) << "forward is the body's own facing";
    EXPECT_NEAR(body.modelAnim->getFloat("MoveDir"), 0, 3);
}

}  // namespace
}  // namespace movement_test
