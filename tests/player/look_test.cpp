// The look: sensitivity from the stored preference, yaw and pitch limits,
// smoothing of the head, recoil on top of the aim, bullet time and pause,
// all driven through the input layer one frame at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "state/pref_store.h"
#include "tests/player/camera_fixture.h"

namespace camera_test {
namespace {

using engine::Input;
using engine::Quaternion;

// Degrees between the head's rotation and the look the angles ask for.
float headError(const CameraRig& rig, float yaw, float pitch) {
    return Quaternion::angle(rig.head->rotation(), Quaternion::euler(-pitch, yaw, 0));
}

// The yaw one frame of steady mouse input adds.
float yawPerFrame(CameraRig& rig, float mouseX) {
    Input::setVirtualAxis("Mouse X", mouseX);
    rig.frame(2);
    const float before = rig.look->rotationX;
    rig.frame();
    Input::setVirtualAxis("Mouse X", 0);
    return rig.look->rotationX - before;
}

TEST(Look, SensitivityComesFromTheStoredPreference) {
    struct Case {
        bool stored;
        float value;
        float expected;
    };
    const Case cases[] = {{false, 0, 3}, {true, 5, 5}, {true, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        CameraRig fresh({}, [&] {
            if (c.stored) pref::write(pref::Sensitivity, c.value);
        });
        EXPECT_FLOAT_EQ(fresh.look->sensitivity, c.expected);
        EXPECT_FLOAT_EQ(fresh.look->sensitivityAmt, c.expected);
        EXPECT_NEAR(yawPerFrame(fresh, 1), c.expected, 1e-4f) << "stored " << c.value;
    }
}

TEST(Look, BulletTimeSlowsTheTurnWithTheClock) {
    struct Case {
        bool bulletTime;
        float expected;
    };
    for (const Case c : {Case{false, 3}, Case{true, 1.05f}}) {
        CameraRig rig(RigOptions().player(R"(, "bulletTimeSpeed": 0.35)"));
        rig.player->bulletTimeActive = c.bulletTime;
        rig.frame(240);  // the clock eases into bullet time
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), c.bulletTime ? 0.35f : 1.0f);
        EXPECT_NEAR(yawPerFrame(rig, 1), c.expected, 1e-4f);
    }
}

TEST(Look, YawAndPitchStopAtTheirLimits) {
    struct Case {
        const char* fields;
        float mouseX, mouseY;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"", 0, 10, 0, 85},
        {"", 0, -10, 0, -85},
        {"", 0, 2, 0, 2 * 30},
        {R"(, "invertVerticalLook": true)", 0, 10, 0, -85},
        {R"(, "minimumY": -30, "maximumY": 60)", 0, 10, 0, 60},
        {R"(, "minimumY": -30, "maximumY": 60)", 0, -10, 0, -30},
        {R"(, "minimumX": -45, "maximumX": 45)", 10, 0, 45, 0},
        {R"(, "minimumX": -45, "maximumX": 45)", -10, 0, -45, 0},
        {"", 13, 0, 390 - 360, 0},  // a whole turn folds away
    };
    for (const Case& c : cases) {
        CameraRig rig(RigOptions().look(c.fields), [] { pref::write(pref::Sensitivity, 1.0f); });
        Input::setVirtualAxis("Mouse X", c.mouseX);
        Input::setVirtualAxis("Mouse Y", c.mouseY);
        rig.frame(30);
        EXPECT_NEAR(rig.look->rotationX, c.yaw, 1e-3f) << c.fields << " " << c.mouseX;
        EXPECT_NEAR(rig.look->rotationY, c.pitch, 1e-3f) << c.fields << " " << c.mouseY;
        Input::setVirtualAxis("Mouse X", 0);
        Input::setVirtualAxis("Mouse Y", 0);
        rig.frame(60);
        EXPECT_LT(headError(rig, c.yaw, c.pitch), 0.01f) << "the head settles on the limited look";
    }
}

TEST(Look, ClampAngleFoldsWholeTurnsBeforeLimiting) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {370, -360, 360, 10}, {-725, -85, 85, -5},  {-370, -360, 360, -10},
        {100, -85, 85, 85},   {-100, -85, 85, -85}, {45, -85, 85, 45},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected, 1e-4f) << c.angle;
}

TEST(Look, TheHeadClosesAFixedShareOfTheGapEachFrame) {
    struct Case {
        float smoothSpeed;
        bool bulletTime;
    };
    for (const Case c : {Case{0.35f, false}, Case{0.1f, false}, Case{0.35f, true}}) {
        CameraRig rig(RigOptions().look(R"(, "smoothSpeed": )" + std::to_string(c.smoothSpeed)),
                      [] { pref::write(pref::Sensitivity, 1.0f); });
        rig.player->bulletTimeActive = c.bulletTime;
        rig.frame(240);
        rig.look->rotationX = 40;  // a jump of the aim the head must catch up with
        rig.frame();
        float gap = headError(rig, 40, 0);
        ASSERT_GT(gap, 1) << "the head is smoothed, not snapped";
        for (int i = 0; i < 5; ++i) {
            rig.frame();
            const float next = headError(rig, 40, 0);
            // The same share in bullet time: the smoothing takes the slower clock back out.
            EXPECT_NEAR(next / gap, 1 - c.smoothSpeed, 0.01f) << c.smoothSpeed << (c.bulletTime ? " bullet time" : "");
            gap = next;
        }
        rig.frame(120);
        EXPECT_LT(headError(rig, 40, 0), 0.01f);
        EXPECT_NEAR(rig.head->eulerAngles().z, 0, 1e-3f);
    }
}

TEST(Look, AMovedPlayerTurnsAtOnce) {
    CameraRig rig;
    rig.look->playerMovedTime = rig.now();
    rig.look->rotationX = 40;
    rig.frame();
    EXPECT_LT(headError(rig, 40, 0), 0.01f);
}

TEST(Look, RecoilRidesOnTopOfTheAimWithinTheLimits) {
    struct Case {
        float pitch, recoilY, recoilX;
        float rotationY, inputY;  // after one frame
        float recoilYAfter;
    };
    const Case cases[] = {
        {0, 5, 2, 0, 5, 5},      // added to the view, not to the aim
        {84, 5, 0, 80, 85, 5},   // the aim makes room so the view stays within 85
        {10, 90, 0, 85, 85, 0},  // more than the whole range: folded into the aim
    };
    for (const Case& c : cases) {
        CameraRig rig;
        rig.look->rotationY = c.pitch;
        rig.look->recoilY = c.recoilY;
        rig.look->recoilX = c.recoilX;
        rig.look->playerMovedTime = rig.now();
        rig.frame();
        EXPECT_NEAR(rig.look->rotationY, c.rotationY, 1e-3f) << c.pitch << " + " << c.recoilY;
        EXPECT_NEAR(rig.look->inputY, c.inputY, 1e-3f);
        EXPECT_NEAR(rig.look->recoilY, c.recoilYAfter, 1e-3f);
        EXPECT_LT(headError(rig, c.recoilX, c.inputY), 0.01f) << "the head shows aim plus recoil";

        // The weapons wind the kick back down; the view returns to the aim alone.
        rig.look->recoilX = rig.look->recoilY = 0;
        rig.frame(60);
        EXPECT_LT(headError(rig, 0, rig.look->rotationY), 0.01f);
    }
}

TEST(Look, PauseFreesTheCursorAndFreezesTheView) {
    CameraRig rig;
    rig.frame();
    EXPECT_TRUE(Input::pointerLocked());
    engine::Time::setTimeScale(0);
    Input::setVirtualAxis("Mouse X", 5);
    rig.frame(5);
    EXPECT_FALSE(Input::pointerLocked());
    EXPECT_FLOAT_EQ(rig.look->rotationX, 0);
}

TEST(Look, DeadzoneAimingKeepsTheLookInputOffTheView) {
    CameraRig rig;
    rig.look->dzAiming = true;
    EXPECT_FLOAT_EQ(yawPerFrame(rig, 5), 0);
    rig.look->dzAiming = false;
    EXPECT_GT(yawPerFrame(rig, 5), 0);
}

}  // namespace
}  // namespace camera_test
