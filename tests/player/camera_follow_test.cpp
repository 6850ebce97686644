// The first-person camera: following the player and its stance height, the lean,
// the strafe and lean roll and how fast it levels out, and the landing dip that
// lowers the weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "player/world_recenter.h"
#include "tests/player/camera_fixture.h"

namespace camera_test {
namespace {

// Sets fields of the camera rig by hand, steps the world at 60 frames a second and compares where
// the camera ends up with worked numbers. The height and roll helpers measure the camera against
// the player and against its own parent, so the figures hold wherever the player stands. Rigs
// first run until the start of the level has played out where that would disturb the measurement,
// and only then is the input under test changed. Table cases build their own rig, so no easing or
// timer leaks from one into the next.
float viewHeight(const CameraRig& rig) { return rig.view->position().y - rig.playerTransform->position().y; }

// Signed roll of the camera against its head, degrees.
float viewRoll(const CameraRig& rig) { return engine::mathf::deltaAngle(0, rig.view->localEulerAngles().z); }

// The height must drop from 0.89 to 0.45 without crossing its goal, at a pace set by the smooth
// time. With 0.1 s the half-way frame is expected near 0.84 * 0.1 * 60 = 5, with 0.2 s near 10, so
// a fixed speed that ignores camDampSpeed would fail one of the two.
TEST(CameraFollow, StanceHeightEasesInWithCriticalDamping) {
    for (const float smoothTime : {0.1f, 0.2f}) {
        CameraRig rig;
        rig.animator->setEnabled(false);  // the idle bob would blur the curve
        rig.frame(10);
        ASSERT_NEAR(viewHeight(rig), 0.89f, 1e-4f) << "starts at the standing height";
        rig.walker->camDampSpeed = smoothTime;
        rig.walker->midPos = 0.45f;  // crouching
        int halfway = 0;
        float previous = viewHeight(rig);
        for (int frame = 1; frame <= 60; ++frame) {
            rig.frame();
            const float height = viewHeight(rig);
            EXPECT_LE(height, previous + 1e-6f) << "never bounces back up";
            EXPECT_GE(height, 0.45f - 1e-4f) << "never undershoots";
            // 0.67 is the middle of 0.89 and 0.45. The test for zero keeps the first frame below
            // it; if the height never gets there, halfway stays 0 and misses the expected frame by
            // more than the tolerance.
            if (!halfway && height < 0.67f) halfway = frame;
            previous = height;
        }
        EXPECT_NEAR(previous, 0.45f, 1e-3f);
        // Critical damping reaches half way after about 0.84 smooth times.
        EXPECT_NEAR(halfway, 0.84f * smoothTime * 60, 1.5f) << smoothTime;
    }
}


// The same one-metre jump is made in all cases, and only a fresh time stamp tells a deliberate
// move from walking. After one frame a walked player must have left the camera more than half a
// metre behind, while a stamped move must have brought it along completely.
TEST(CameraFollow, PositionTrailsThePlayerUnlessItWasMovedOnPurpose) {
    enum class Move { Walked, MovedByScript, WorldRecentred };
    struct Case {
        const char* what;
        Move move;
    };
    const Case cases[] = {{"walked", Move::Walked},
                          {"moved by a script", Move::MovedByScript},
                          {"world recentred", Move::WorldRecentred}};
    for (const Case& c : cases) {
        CameraRig rig(
            RigOptions()
                .objects(R"({"id": "recentre", "name": "Recentre", "components": [{"type": "WorldRecenter"}]})")
                .camera(R"(, "WorldRecenterComponent": "recentre")"));
        rig.frame(60);
        // The stamp is taken right before the jump, so the next frame sees it as current.
        if (c.move == Move::MovedByScript) rig.camera->movingTime = rig.now();
        if (c.move == Move::WorldRecentred)
            rig.world.find("Recentre")->getComponent<WorldRecenter>()->worldRecenterTime = rig.now();
        rig.playerTransform->setPosition({1, 0, 0});
        rig.frame();
        if (c.move == Move::Walked)
            EXPECT_LT(rig.view->position().x, 0.5f) << c.what;
        else
            EXPECT_NEAR(rig.view->position().x, 1, 1e-3f) << c.what;
        rig.frame(30);
        EXPECT_NEAR(rig.view->position().x, 1, 1e-2f) << c.what;
        // The trailing belongs to the head and the camera together. If the camera lagged by
        // itself, the two would separate here even though the view had nearly arrived.
        EXPECT_NEAR(rig.head->position().x, rig.view->position().x, 1e-5f) << "head and camera move together";
    }
}

// Readings are taken a second after each change of parent, so the test accepts an eased change as
// well as an instant one. The last step makes sure the slower follow returns once the player is
// off the platform.
TEST(CameraFollow, RidingAPlatformFollowsAlmostRigidly) {
    CameraRig rig(RigOptions().objects(R"({"id": "lift", "name": "Lift"})"));
    rig.frame(60);
    EXPECT_NEAR(rig.camera->lerpSpeedAmt, 0.075f, 1e-4f);
    // The lift is a bare object without components, so the parent link alone must be enough to
    // switch the follow speed.
    rig.playerTransform->setParent(&rig.world.find("Lift")->transform());
    rig.frame(60);
    EXPECT_NEAR(rig.camera->lerpSpeedAmt, 0.01f, 1e-4f);
    rig.playerTransform->setParent(nullptr);
    rig.frame(60);
    EXPECT_NEAR(rig.camera->lerpSpeedAmt, 0.075f, 1e-4f);
}

TEST(CameraFollow, LeaningShiftsTheViewSideways) {
    CameraRig rig;
    rig.walker->leanPos = -0.4f;
    rig.frame(60);
    EXPECT_NEAR(rig.view->position().x, -0.4f, 1e-3f);
}

// Roll runs against the direction of movement and scales with the input: strafing at -0.5 gives
// +0.5 degrees, and sprinting doubles the 1 degree of walking. The 150 frames, 2.5 seconds, let
// the roll come to rest before it is read.
TEST(CameraFollow, StrafingAndLeaningRollTheViewToASteadyAngle) {
    struct Case {
        const char* what;
        bool aim;
        bool sprint;
        float strafe, lean;
        float roll;
    };
    const Case cases[] = {
        {"walk right", false, false, 1, 0, -1},   {"walk left slowly", false, false, -0.5f, 0, 0.5f},
        {"sprint right", false, true, 1, 0, -2},  {"lean right", false, false, 0, 1, -3},
        {"aiming says 3", true, false, 1, 0, -3},
    };
    for (const Case& c : cases) {
        CameraRig rig(c.aim ? RigOptions().aiming() : RigOptions());
        // Sights exist only on rigs built with aiming(), so the pointer is tested first. With
        // them, their own walkStrafeRoll replaces the 1 degree used in the plain walking case.
        if (rig.aim) rig.aim->walkStrafeRoll = 3;
        rig.walker->inputX = c.strafe;
        rig.walker->leanAmt = c.lean;
        rig.walker->sprintActive = c.sprint;
        rig.frame(150);
        EXPECT_NEAR(viewRoll(rig), c.roll, 0.02f) << c.what;
    }
}

// A single frame should remove returnSpeed / 60 of the roll. From 10 degrees, speed 32 leaves
// about 4.67, speed 4 about 9.33 and speed 2 about 9.67.
TEST(CameraFollow, TheRollLevelsOutFastDuringTheFirstSecond) {
    struct Case {
        const char* what;
        float settle;  // seconds after the level loaded
        bool underwater;
        float returnSpeed;
    };
    const Case cases[] = {{"level start", 0.3f, false, 32}, {"later", 1.5f, false, 4}, {"under water", 1.5f, true, 2}};
    for (const Case& c : cases) {
        CameraRig rig(RigOptions().aiming());
        rig.camera->viewUnderwater = c.underwater;
        rig.world.advance(c.settle);
        // The roll is written after the settling time and followed by exactly one step, so the
        // reading shows one frame's share and not a sum of several.
        rig.view->setLocalEulerAngles({0, 0, 10});
        rig.frame();
        EXPECT_FLOAT_EQ(rig.camera->returnSpeedAmt, c.returnSpeed) << c.what;
        EXPECT_NEAR(viewRoll(rig), 10 * (1 - c.returnSpeed / 60), 0.05f) << c.what;
    }
}

// Values are negative while the weapon is lowered. The two samples belong to the frame of the
// deepest landValue, so they can be compared with it as a ratio.
struct Dip {
    float deepest = 0;
    float gunDownAtDeepest = 0;
    float jumpAmtAtDeepest = 0;
    float last = 0;
};

// Steps the world itself and reads the sights after each frame, so the rig must have been built
// with aiming(). Without a dip all fields keep their zeros.
Dip watchDip(CameraRig& rig, int frames) {
    Dip dip;
    for (int i = 0; i < frames; ++i) {
        rig.frame();
        if (rig.camera->landValue < dip.deepest) {
            dip.deepest = rig.camera->landValue;
            dip.gunDownAtDeepest = rig.camera->gunDown;
            dip.jumpAmtAtDeepest = rig.aim->jumpAmt;
        }
    }
    dip.last = rig.camera->landValue;
    return dip;
}

// A landing is staged by holding the airborne fields for 20 frames and then clearing them. For a
// plain jump gunDown should reach 0.3 * -0.175 = -0.0525, and zoomed 0.1 * -0.175 = -0.0175. When
// a script moved the player the camera values still dip, but jumpAmt of the sights has to stay at
// 0.
TEST(CameraFollow, LandingDipsTheWeaponOnceAfterAJumpOrARealFall) {
    struct Case {
        const char* what;
        bool jump;
        float fall;
        bool zoomed, movedByScript;
        bool dips;
        float gunShare;  // of the dip, in gunDown
        bool weaponDips;
    };
    const Case cases[] = {
        {"jump", true, 0, false, false, true, 0.3f, true},
        {"fall of 1.5 m", false, 1.5f, false, false, true, 0.3f, true},
        {"step down of 1 m", false, 1, false, false, false, 0, false},
        {"zoomed jump", true, 0, true, false, true, 0.1f, true},
        {"moved by a script", true, 0, false, true, true, 0.3f, false},
    };
    for (const Case& c : cases) {
        CameraRig rig(RigOptions().aiming());
        // Loading the level produces a dip of its own. Half a second outlasts it, so it can't be
        // mistaken for the landing measured later.
        const Dip start = watchDip(rig, 30);
        EXPECT_NEAR(start.deepest, -0.175f, 0.02f) << "one dip at level start";
        EXPECT_FLOAT_EQ(start.last, 0);

        rig.player->zoomed = c.zoomed;
        rig.walker->jumping = c.jump;
        rig.walker->fallingDistance = c.fall;
        rig.frame(20);
        // Clearing both fields together is the landing; the frames watched next contain the dip.
        rig.walker->jumping = false;
        rig.walker->fallingDistance = 0;
        if (c.movedByScript) rig.camera->movingTime = rig.now();
        const Dip landing = watchDip(rig, 30);
        if (!c.dips) {
            EXPECT_FLOAT_EQ(landing.deepest, 0) << c.what;
            continue;
        }
        EXPECT_NEAR(landing.deepest, -0.175f, 0.02f) << c.what;
        EXPECT_FLOAT_EQ(landing.last, 0) << c.what << ": over after 0.35 s";
        EXPECT_NEAR(landing.gunDownAtDeepest, c.gunShare * landing.deepest, 1e-5f) << c.what;
        EXPECT_NEAR(landing.jumpAmtAtDeepest, c.weaponDips ? landing.gunDownAtDeepest : 0, 1e-5f) << c.what;
    }
}

TEST(CameraFollow, ThePlayerIsHandedItsLookCameraAndWeapons) {
    // A scene naming only the objects leaves the player holding their first components.
    CameraRig rig(RigOptions()
                      .player(R"(, "CameraControlComponent": "camera", "MouseLookComponent": "head")")
                      .walker(R"(, "weaponObj": "weapons")")
                      .objects(R"({"id": "weapons", "name": "Weapons"})"));
    EXPECT_EQ(rig.player->CameraControlComponent.get(), rig.camera);
    EXPECT_EQ(rig.player->MouseLookComponent.get(), rig.look);
    const engine::Object* weapons = rig.world.find("Weapons");
    // The scene names the weapons object on the walker alone, so finding it on the camera and the
    // player shows that it is handed on.
    EXPECT_EQ(rig.camera->weaponObj.get(), weapons);
    EXPECT_EQ(rig.player->weaponObj.get(), weapons);
}

}  // namespace
}  // namespace camera_test
