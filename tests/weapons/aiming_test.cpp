// The weapon in the player's hands on the real gameplay player: the sights narrow the
// view and slow the look, sprinting widens it and swings the gun aside unless fire is
// held, turning while still carries the gun rigidly, a shot pushes it back, the level's
// first moments leave it as placed, and a switched-to gun comes up in front of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "tests/weapons/aiming_fixture.h"
#include "weapons/weapon_pivot.h"

namespace weapons_test {
namespace {

using engine::Vector3;

constexpr double kSettled = 2.5;  // the level's first gun is up and ready
constexpr float kFrame = 1.0f / 60;

// The field of view a frame at a time, as a critically damped follow of `smoothTime` would give it.
std::vector<float> damped(float from, float to, float smoothTime, int frames) {
    // The first entry is already one step away from the start value, which is why expectFollows
    // begins collecting at the first frame that moved. The velocity has to live across the calls,
    // since smoothDamp updates it each step.
    std::vector<float> out;
    float velocity = 0;
    for (int i = 0; i < frames; ++i)
        out.push_back(from =
                          engine::mathf::smoothDamp(from, to, velocity, smoothTime, engine::mathf::infinity, kFrame));
    return out;
}

// The deepest point of a critically damped follow of `push` for some frames and back to 0 after.
float deepestFollow(float push, int pushedFrames, float smoothTime) {
    // Works for negative pushes only, since the minimum starts at 0. The loop runs on after the
    // push ends because the leftover velocity can still carry the value deeper before it turns
    // back; 120 frames are two seconds.
    float at = 0, velocity = 0, deepest = 0;
    for (int i = 0; i < 120; ++i) {
        at = engine::mathf::smoothDamp(at, i < pushedFrames ? push : 0.0f, velocity, smoothTime,
                                       engine::mathf::infinity, kFrame);
        deepest = std::min(deepest, at);
    }
    return deepest;
}

// Frames from the first one that left `from`, compared with the damped follow.
void expectFollows(AimingLevel& level, float from, float to, float smoothTime) {
    // Frames in which the view has not yet moved by more than 0.001 are skipped, so the delay
    // between the button and the first change does not matter. Once one has moved, all that follow
    // are kept. The 90 frame limit ends the wait if the view never moves, and the size check below
    // then fails.
    std::vector<float> seen;
    for (int i = 0; i < 90 && seen.size() < 30; ++i) {
        level.frame();
        const float fov = level.camera->fieldOfView();
        if (!seen.empty() || std::fabs(fov - from) > 1e-3f) seen.push_back(fov);
    }
    const std::vector<float> expected = damped(from, to, smoothTime, static_cast<int>(seen.size()));
    ASSERT_EQ(seen.size(), 30u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.05f) << "frame " << i;
}

// Aiming is a toggle, so the button is down for a single frame. The release counts from the next
// frame, so a caller has to let a frame pass before toggling again.
void toggleAim(AimingLevel& level) {
    AimingLevel::hold("Zoom", true);
    level.frame();
    AimingLevel::hold("Zoom", false);
}

TEST(Aiming, TheSightsNarrowTheViewAndSlowTheLook) {
    AimingLevel level;
    level.seconds(kSettled);
    EXPECT_NEAR(level.camera->fieldOfView(), 75, 0.01f);
    const float sensitivity = level.look->sensitivity;
    EXPECT_FLOAT_EQ(level.look->sensitivityAmt, sensitivity);

    toggleAim(level);
    ASSERT_TRUE(level.player->zoomed);
    // Has to follow the toggle at once: if the view had already settled at 55, the first sample
    // would be 55 and not the first damped step from 75.
    expectFollows(level, 75, 55, 0.09f);
    EXPECT_TRUE(level.sights->aiming());
    EXPECT_FLOAT_EQ(level.look->sensitivityAmt, sensitivity * 0.3f);
    level.seconds(1);
    EXPECT_NEAR(level.camera->fieldOfView(), 55, 0.01f);
    EXPECT_GT(level.gun().localPosition().x, level.weapon().zoomXPosition - 0.01f) << "the gun comes to the middle";

    toggleAim(level);
    ASSERT_FALSE(level.player->zoomed);
    // Coming back takes twice the smoothing time of going in, 0.18 against 0.09.
    expectFollows(level, 55, 75, 0.18f);
    EXPECT_FLOAT_EQ(level.look->sensitivityAmt, sensitivity);
}

TEST(Aiming, SprintingWidensTheViewAndSwingsTheGunAsideUnlessFireIsHeld) {
    AimingLevel level;
    level.seconds(kSettled);
    const float standing = level.weapon().unzoomXPosition;
    EXPECT_NEAR(level.sights->horizontalGunPosAmt, standing, 1e-5f);

    level.standInTheOpen();
    AimingLevel::hold("Forward", true);
    AimingLevel::hold("Sprint", true);
    level.seconds(1);
    ASSERT_TRUE(level.walker->sprintActive);
    EXPECT_NEAR(level.camera->fieldOfView(), 85, 0.05f);
    EXPECT_NEAR(level.sights->horizontalGunPosAmt - standing, 0.075f, 1e-5f);

    // Forward and Sprint stay held, so the return to the normal view and gun position is due to
    // fire alone.
    AimingLevel::hold("Fire", true);
    level.seconds(1);
    EXPECT_NEAR(level.camera->fieldOfView(), 75, 0.05f) << "firing from a run keeps the normal pose";
    EXPECT_NEAR(level.sights->horizontalGunPosAmt, standing, 1e-5f);
}

// How far the gun strays from its target over frames of turning.
float strayWhileTurning(AimingLevel& level, int frames) {
    // Keeps the largest sideways or vertical gap between the gun and the position the sights want
    // for it, both read after the same frame. Depth is left out.
    float stray = 0;
    for (int i = 0; i < frames; ++i) {
        level.look->rotationX += 2;
        level.frame();
        const Vector3 at = level.gun().localPosition();
        const Vector3 target = level.sights->nextPos;
        stray = std::max({stray, std::fabs(at.x - target.x), std::fabs(at.y - target.y)});
    }
    return stray;
}

TEST(Aiming, TurningWhileStillCarriesTheGunRigidlyAndWalkingDampsIt) {
    AimingLevel level;
    level.seconds(kSettled);
    // Standing still, the gun sits on its target in each frame, so only rounding remains. While
    // walking it follows with a lag, and the gap has to be at least a thousand times larger.
    EXPECT_LT(strayWhileTurning(level, 40), 1e-6f);
    EXPECT_LT(level.sights->side, 0) << "turning right leaves the gun behind, to the left";

    AimingLevel::hold("Forward", true);
    // Gives the walk ten frames to get going before the stray is measured.
    level.frame(10);
    EXPECT_GT(strayWhileTurning(level, 40), 1e-3f);
}

TEST(Aiming, AShotPushesTheGunBackForATenthOfASecond) {
    struct Case {
        bool aimed;
        float push;
    };
    for (const Case c : {Case{false, -0.025f}, Case{true, -0.0175f}}) {
        // A new level for each case, so neither the aimed state nor the recoil of the first shot
        // carries over. Aiming cuts the push to 0.7 of its size: 0.025 becomes 0.0175.
        AimingLevel level;
        level.seconds(kSettled);
        if (c.aimed) toggleAim(level);
        // The rest depth is read only after this second, since the gun is still travelling just
        // after the toggle.
        level.seconds(1);
        const float rest = level.gun().localPosition().z;

        AimingLevel::hold("Fire", true);
        level.frame();
        AimingLevel::hold("Fire", false);
        const float shot = level.weapon().shootStartTime;
        // Three frames is the most the shot may lag behind, which proves that the start time
        // belongs to this press and not to an earlier moment.
        ASSERT_GT(shot, level.now() - 0.05f) << "the gun fired";
        float deepest = 0, pushedFor = 0;
        int pushedFrames = 0;
        // The target depth is nonzero only while the push lasts. The time since the shot is
        // overwritten in each such frame, so it ends as the age of the last one, and the frame
        // count gives the model below the same length of push. The 90 frames leave over a second
        // for the gun to return.
        for (int i = 0; i < 90; ++i) {
            if (level.sights->zPosRecNext != 0) {
                EXPECT_FLOAT_EQ(level.sights->zPosRecNext, c.push) << c.aimed;
                pushedFor = level.now() - shot;
                ++pushedFrames;
            }
            deepest = std::min(deepest, level.gun().localPosition().z - rest);
            level.frame();
        }
        EXPECT_NEAR(pushedFor, 0.1f, 1.5f * kFrame) << c.aimed;
        // Followed with a smoothing time of 0.25 s, a tenth of a second of push gets about a quarter of the way.
        EXPECT_NEAR(deepest, deepestFollow(c.push, pushedFrames, 0.25f), 0.05f * -c.push) << c.aimed;
        EXPECT_NEAR(level.gun().localPosition().z, rest, 1e-4f) << c.aimed << ": back in place";
    }
}

TEST(Aiming, TheLevelsFirstMomentsLeaveTheGunAsPlaced) {
    AimingLevel level;
    const Vector3 placed = level.gun().localPosition();
    // The position is compared exactly, so even the smallest sway or bob in this time fails.
    while (engine::Time::timeSinceLevelLoad() < 0.28f) {
        level.frame();
        EXPECT_EQ(level.gun().localPosition(), placed);
    }
    // Now at least 0.48 s into the level, the gun must have moved; without this check a gun that
    // never moves would pass.
    level.seconds(0.2);
    EXPECT_NE(level.gun().localPosition(), placed);
}

TEST(Aiming, ASwitchedToGunComesUpInFrontOfTheCameraAndIsSeen) {
    AimingLevel level;
    level.seconds(kSettled);
    WeaponBehavior* pistol = level.inventory->weapon(1);
    // If the first gun were already this one, the switch would prove nothing.
    ASSERT_NE(pistol, &level.weapon());
    AimingLevel::hold("Select Weapon 1", true);
    level.frame();
    AimingLevel::hold("Select Weapon 1", false);
    level.seconds(1.5);
    ASSERT_EQ(&level.weapon(), pistol);
    ASSERT_TRUE(pistol->object().activeInHierarchy());

    const Vector3 pose{pistol->unzoomXPosition, pistol->unzoomYPosition, pistol->unzoomZPosition};
    EXPECT_LT(Vector3::distance(level.gun().localPosition(), pose), 0.02f);
    const Vector3 view = level.gunInView();
    // The tangent of half the view angle is how far the picture reaches up or down per unit ahead.
    // At 75 degrees it is about 0.77, so a gun 0.5 ahead may sit at most about 0.38 below the
    // centre.
    const float halfHeight = std::tan(0.5f * level.camera->fieldOfView() * engine::mathf::deg2Rad);
    EXPECT_GT(view.z, level.camera->nearClipPlane() + 0.1f) << "ahead, well clear of the near plane";
    EXPECT_GT(view.x, 0) << "held in the right hand";
    EXPECT_LT(view.y, 0) << "below the crosshair";
    EXPECT_LT(std::fabs(view.y / view.z), halfHeight) << "inside the picture";
    std::vector<engine::MeshRenderer*> parts = pistol->object().getComponentsInChildren<engine::MeshRenderer>();
    // With no parts at all the loop below would pass without checking anything.
    ASSERT_FALSE(parts.empty());
    for (const engine::MeshRenderer* part : parts) {
        if (part == pistol->FPmuzzleRenderer.get()) continue;  // the flash waits for a shot
        EXPECT_TRUE(part->enabled() && part->object().activeInHierarchy()) << part->object().name();
    }
}

TEST(Aiming, FreeAimTurnsTheGunInsideItsWindowAndThenTheView) {
    AimingLevel level;
    level.seconds(kSettled);
    WeaponPivot& pivot = *level.player->WeaponPivotComponent;
    AimingLevel::hold("Toggle Deadzone Aiming", true);
    level.frame();
    AimingLevel::hold("Toggle Deadzone Aiming", false);
    ASSERT_TRUE(pivot.deadzoneLooking);

    const float yaw = level.look->rotationX;
    // The axis keeps its value until it is set again, so each frame adds 2 to the gun's angle: ten
    // frames give 20, still inside the window.
    engine::Input::setVirtualAxis("Mouse X", 2);
    level.frame(10);
    EXPECT_NEAR(pivot.sumX, 20, 0.5f) << "the gun turns";
    EXPECT_FLOAT_EQ(level.look->rotationX, yaw) << "the view stays";
    // Thirty more frames would bring the sum to 80, but it stops at horizontalDZ, and from there
    // the turning goes into the view's rotationX.
    level.frame(30);
    EXPECT_FLOAT_EQ(pivot.sumX, level.weapon().horizontalDZ) << "held at the window's edge";
    EXPECT_GT(level.look->rotationX, yaw + 1) << "the view turns from there";
    // Set back by hand, since the level's destructor releases only buttons; the gun could not ease
    // back while the axis still turned it.
    engine::Input::setVirtualAxis("Mouse X", 0);

    AimingLevel::hold("Toggle Deadzone Aiming", true);
    level.frame();
    AimingLevel::hold("Toggle Deadzone Aiming", false);
    level.seconds(3);
    EXPECT_FALSE(pivot.deadzoneLooking);
    EXPECT_NEAR(pivot.sumX, 0, 0.05f) << "the gun eases back to the middle";
}

}  // namespace
}  // namespace weapons_test
