// The camera's animation clips of content/animation: they load onto the camera's
// Animation, drive the animated-offset holder, and so move and tip the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "tests/player/camera_fixture.h"

namespace camera_test {
namespace {

constexpr float kStanding = 0.89f;

// View height above the standing eye and pitch (positive down) in each frame while `clip` plays.
struct Track {
    std::vector<float> height, pitch;
    float lowest() const { return *std::min_element(height.begin(), height.end()); }
    float highest() const { return *std::max_element(height.begin(), height.end()); }
    int frameOf(float value) const {
        return static_cast<int>(std::find(height.begin(), height.end(), value) - height.begin());
    }
};

Track play(CameraRig& rig, const char* clip, int frames) {
    rig.world.advance(1.5);  // past the quick levelling of the level start
    EXPECT_TRUE(rig.animation->play(clip)) << clip;
    Track track;
    for (int i = 0; i < frames; ++i) {
        rig.frame();
        track.height.push_back(rig.view->position().y - kStanding);
        track.pitch.push_back(engine::mathf::deltaAngle(0, rig.view->localEulerAngles().x));
    }
    return track;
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
        EXPECT_NEAR(track.height.back(), 0, 1e-4f) << "and is gone when the clip ends";
        if (c.bob > 0) {
            EXPECT_GT(*std::max_element(track.pitch.begin(), track.pitch.end()), 0.5f) << "the view tips down";
        }
        EXPECT_NEAR(track.pitch.back(), 0, 0.05f);
    }
}

TEST(CameraClips, JumpDipsBeforeItRises) {
    CameraRig rig;
    const Track track = play(rig, "CamJump", 60);
    EXPECT_NEAR(track.lowest(), -0.04f, 0.01f);
    EXPECT_NEAR(track.highest(), 0.025f, 0.01f);
    EXPECT_LT(track.frameOf(track.lowest()), track.frameOf(track.highest()));
    EXPECT_NEAR(track.height.back(), 0, 1e-4f);
}

TEST(CameraClips, WalkingBobsTwiceAStride) {
    struct Case {
        const char* clip;
        int stepsInTwoSeconds;
    };
    for (const Case c : {Case{"CamWalk", 4}, Case{"CamSprint", 6}}) {
        CameraRig rig;
        const Track track = play(rig, c.clip, 120);
        int steps = 0;
        for (std::size_t i = 1; i + 1 < track.height.size(); ++i)
            if (track.height[i] < track.height[i - 1] && track.height[i] <= track.height[i + 1] &&
                track.height[i] < -0.01f)
                ++steps;
        EXPECT_EQ(steps, c.stepsInTwoSeconds) << c.clip;
        EXPECT_GT(track.highest() - track.lowest(), 0.02f) << c.clip;
    }
}

TEST(CameraClips, ExtraCameraAnglesLastWhileTheCameraAnimationPlays) {
    CameraRig rig;
    rig.world.advance(1.5);
    rig.animation->play("CamWalk");
    rig.camera->CameraAnglesAnim = {1, 0, 0};
    rig.frame(10);
    EXPECT_FLOAT_EQ(rig.camera->CameraAnglesAnim.x, 1);
    rig.animation->stop();
    rig.frame();
    EXPECT_FLOAT_EQ(rig.camera->CameraAnglesAnim.x, 0);
}

TEST(CameraClips, AJumpOfTheMovementPlaysTheJumpAndLandingClipsOnTheCamera) {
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
        jumpPlayed |= rig.animation->isPlaying("CamJump");
        landPlayed |= rig.animation->isPlaying("CamLand");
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
