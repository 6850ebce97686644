// The camera's controller of content/animation: its triggers play one-shot clips that
// drive the animated-offset holder, and so move and tip the view and the gun, and then
// hand back to the looping bob the sights' booleans choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "tests/player/camera_fixture.h"

namespace camera_test {
namespace {

// Camera height above the player's origin when standing. play() subtracts it from the world
// height, so it only fits rigs whose player rests at height zero. The walking rig measures against
// the player instead.
constexpr float kStanding = 0.89f;

// View height above the standing eye and pitch (positive down) in each frame after `trigger`.
struct Track {
    std::vector<float> height, pitch;
    float lowest() const { return *std::min_element(height.begin(), height.end()); }
    float highest() const { return *std::max_element(height.begin(), height.end()); }
    // The exact float comparison works because callers pass lowest() or highest(), which are
    // copies of an element of the same vector. A value that is not in it yields height.size().
    int frameOf(float value) const {
        return static_cast<int>(std::find(height.begin(), height.end(), value) - height.begin());
    }
};

// As the game fires a camera animation: at speed 1.
void fire(CameraRig& rig, const char* trigger) {
    rig.animator->setSpeed(1);
    rig.animator->setTrigger(engine::Name(trigger));
}

Track play(CameraRig& rig, const char* trigger, int frames) {
    rig.world.advance(1.5);  // past the quick levelling of the level start
    fire(rig, trigger);
    Track track;
    for (int i = 0; i < frames; ++i) {
        rig.frame();
        track.height.push_back(rig.view->position().y - kStanding);
        track.pitch.push_back(engine::mathf::deltaAngle(0, rig.view->localEulerAngles().x));
    }
    return track;
}

void setMove(CameraRig& rig, const char* state) {
    for (const char* b : {"Walking", "Sprinting", "Idle"}) rig.animator->setBool(engine::Name(b), b == std::string(state));
}

TEST(CameraClips, LandingDipsHardAndRecovers) {
    struct Case {
        bool aim;
        float bob;  // the sights' position bob amount standing
        float lowest;
    };
    for (const Case c : {Case{false, 1, -0.12f}, Case{true, 0.5f, -0.06f}, Case{true, 0, 0}}) {
        CameraRig rig(c.aim ? RigOptions().aiming() : RigOptions());
        if (rig.aim) rig.aim->walkPositionBob = rig.aim->camPositionBobAmt = {c.bob, c.bob};
        const Track track = play(rig, "CamLand", 90);
        EXPECT_NEAR(track.lowest(), c.lowest, 0.01f) << c.bob;
        EXPECT_LT(track.frameOf(track.lowest()), 10) << "the dip comes at once";
        EXPECT_NEAR(track.height.back(), 0, 0.005f) << "and is gone when the clip ends";
        if (c.bob > 0) {
            EXPECT_GT(*std::max_element(track.pitch.begin(), track.pitch.end()), 0.5f) << "the view tips down";
        }
        EXPECT_NEAR(track.pitch.back(), 0, 0.1f) << "the idle bob's turn is all that is left";
        EXPECT_TRUE(rig.animator->currentState().isName("Idle")) << "back in the idle bob";
    }
}

// The extra angles of the landing and the jump: with the sights' angle bob off they alone tip the view, a
// degree or two, while the clip plays, and they are let go once it has finished.
TEST(CameraClips, ExtraCameraAnglesLastUntilTheCameraAnimationHasFinished) {
    struct Case {
        const char* trigger;
        float pitch;  // the farthest the view tips, positive down
        float roll;
    };
    for (const Case c : {Case{"CamLand", 1.5f, 1}, Case{"CamJump", -1, -0.6f}}) {
        SCOPED_TRACE(c.trigger);
        CameraRig rig(RigOptions().aiming());
        rig.world.advance(1.5);
        rig.aim->walkAngleBob = rig.aim->camAngleBobAmt = {};
        fire(rig, c.trigger);
        float pitch = 0, roll = 0;
        bool driven = false, released = false;
        for (int i = 0; i < 90; ++i) {
            rig.frame();
            const engine::Vector3 e = rig.view->localEulerAngles();
            const auto farther = [](float now, float best, float sign) { return now * sign > best * sign ? now : best; };
            pitch = farther(engine::mathf::deltaAngle(0, e.x), pitch, c.pitch);
            roll = farther(engine::mathf::deltaAngle(0, e.z), roll, c.roll);
            if (!released) driven |= rig.camera->CameraAnglesAnim != engine::Vector3::zero();
            if (rig.animator->currentState().normalizedTime > 0.99f && !released) {
                released = true;
                EXPECT_EQ(rig.camera->CameraAnglesAnim, engine::Vector3::zero()) << "frame " << i;
            }
        }
        EXPECT_TRUE(driven);
        EXPECT_TRUE(released);
        EXPECT_NEAR(pitch, c.pitch, std::abs(c.pitch) * 0.5f);
        EXPECT_NEAR(roll, c.roll, std::abs(c.roll) * 0.5f);
        const engine::Vector3 e = rig.view->localEulerAngles();
        EXPECT_NEAR(engine::mathf::deltaAngle(0, e.x), 0, 0.05f) << "level again";
        EXPECT_NEAR(engine::mathf::deltaAngle(0, e.z), 0, 0.05f) << "level again";
    }
}

TEST(CameraClips, JumpDipsBeforeItRises) {
    CameraRig rig;
    const Track track = play(rig, "CamJump", 60);
    EXPECT_NEAR(track.lowest(), -0.04f, 0.01f);
    EXPECT_NEAR(track.highest(), 0.025f, 0.01f);
    EXPECT_LT(track.frameOf(track.lowest()), track.frameOf(track.highest()));
    EXPECT_NEAR(track.height.back(), 0, 0.005f);
}

TEST(CameraClips, TheSightsBooleansChooseTheBobAndWalkingBobsTwiceAStride) {
    struct Case {
        const char* state;
        int stepsInTwoSeconds;
    };
    for (const Case c : {Case{"Walking", 4}, Case{"Sprinting", 6}}) {
        CameraRig rig;
        rig.world.advance(1.5);
        setMove(rig, c.state);
        rig.frame(20);  // the cross-fade from the idle bob
        EXPECT_TRUE(rig.animator->currentState().isName(engine::Name(c.state))) << c.state;
        std::vector<float> height;
        for (int i = 0; i < 120; ++i) {
            rig.frame();
            height.push_back(rig.view->position().y - kStanding);
        }
        int steps = 0;
        for (std::size_t i = 1; i + 1 < height.size(); ++i)
            if (height[i] < height[i - 1] && height[i] <= height[i + 1] && height[i] < -0.01f) ++steps;
        EXPECT_EQ(steps, c.stepsInTwoSeconds) << c.state;
        EXPECT_GT(*std::max_element(height.begin(), height.end()) - *std::min_element(height.begin(), height.end()),
                  0.02f)
            << c.state;
        setMove(rig, "Idle");
        rig.frame(30);
        EXPECT_TRUE(rig.animator->currentState().isName("Idle")) << c.state;
    }
}

// The weapons' camera animations: each plays its state, moves the view and rolls the gun, and
// returns to whichever bob the booleans ask for by then; "CamIdle" cuts one short.
TEST(CameraClips, EveryWeaponTriggerPlaysItsStateAndReturnsToTheBob) {
    struct Case {
        const char* trigger;
        float length;  // seconds
        bool rollsTheGun;
    };
    for (const Case c : {Case{"CamSwitch", 0.5f, false}, Case{"CamReloadPistol", 1.4f, true},
                         Case{"CamReloadAK47", 2.1f, true}, Case{"CamReloadMP5", 1.7f, true},
                         Case{"CamReloadSingle", 0.5f, true}, Case{"CamMeleeSwingRight", 0.5f, true},
                         Case{"CamMeleeSwingLeft", 0.5f, true}}) {
        SCOPED_TRACE(c.trigger);
        CameraRig rig;
        rig.world.advance(1.5);
        fire(rig, c.trigger);
        float roll = 0, turn = 0;
        const int frames = static_cast<int>(c.length * 60);
        for (int i = 0; i < frames - 6; ++i) {
            rig.frame();
            EXPECT_TRUE(rig.animator->currentState().isName(engine::Name(c.trigger)) ||
                        rig.animator->nextState().isName(engine::Name(c.trigger)))
                << "frame " << i;
            roll = std::max(roll, std::abs(rig.anims->weapAngleAnim.z));
            turn = std::max(turn, rig.anims->camAngleAnim.magnitude());
        }
        EXPECT_GT(turn, 0.02f) << "the view moves";
        if (c.rollsTheGun) {
            EXPECT_GT(roll, 5) << "the gun tilts";
        }
        setMove(rig, "Walking");
        rig.frame(30);
        EXPECT_TRUE(rig.animator->currentState().isName("Walking")) << "back in the bob the booleans ask for";

        fire(rig, c.trigger);
        rig.frame(10);
        rig.animator->setTrigger(engine::Name("CamIdle"));
        rig.frame(40);
        EXPECT_TRUE(rig.animator->currentState().isName("Walking")) << "CamIdle ends it early";
    }
}

// Standing still the sights pace the bob at a fifth of its speed; a one-shot the game starts at
// speed 1 keeps it, so a reload's camera motion ends with the reload.
TEST(CameraClips, AOneShotKeepsItsSpeedWhileTheSightsPaceTheBob) {
    CameraRig rig(RigOptions().aiming());
    rig.world.advance(1.5);
    ASSERT_TRUE(rig.animator->currentState().isName("Idle"));
    EXPECT_NEAR(rig.animator->speed(), rig.aim->bobSpeedAmt, 1e-4f);
    EXPECT_LT(rig.animator->speed(), 0.5f) << "standing still";
    const float start = rig.now();
    fire(rig, "CamReloadAK47");
    rig.frame(6);  // the cross-fade into it
    while (!rig.animator->currentState().isName("Idle") && rig.now() - start < 10) rig.frame();
    EXPECT_NEAR(rig.now() - start, 2.1f + 0.2f, 0.05f) << "its length and the fade back, at speed 1";
    rig.frame(2);
    EXPECT_NEAR(rig.animator->speed(), rig.aim->bobSpeedAmt, 1e-4f) << "the bob speed is back";
}

TEST(CameraClips, AJumpOfTheMovementPlaysTheJumpAndLandingStatesOnTheCamera) {
    CameraRig rig(RigOptions().walking());
    rig.world.advance(1.5);
    ASSERT_TRUE(rig.walker->grounded);
    engine::Input::setVirtualButton("Jump", true);
    rig.frame();
    engine::Input::setVirtualButton("Jump", false);
    bool jumpPlayed = false, landPlayed = false;
    float lowest = 0, deepestDip = 0;
    for (int i = 0; i < 120; ++i) {
        rig.frame();
        jumpPlayed |= rig.animator->currentState().isName("CamJump");
        landPlayed |= rig.animator->currentState().isName("CamLand");
        lowest = std::min(lowest, rig.anims->camPosAnim.y);
        deepestDip = std::min(deepestDip, rig.camera->landValue);
    }
    EXPECT_TRUE(jumpPlayed);
    EXPECT_TRUE(landPlayed);
    EXPECT_LT(lowest, -0.1f) << "the landing clip reached the camera";
    EXPECT_LT(deepestDip, -0.1f) << "the weapon dipped on landing";
    EXPECT_NEAR(rig.view->position().y - rig.playerTransform->position().y, rig.walker->midPos, 0.01f);
}

}  // namespace
}  // namespace camera_test
