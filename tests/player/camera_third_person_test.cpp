// The third-person camera: the toggle and its press lengths, the orbit distance
// and the wall probe, orbiting around a standing player, and the glide back into
// first person with the look carried over.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "player/player_character.h"
#include "tests/player/camera_fixture.h"
#include "weapons/gun_sway.h"

namespace camera_test {
namespace {

using engine::Input;
using engine::Vector3;

// Drives the third-person camera through the virtual toggle button and checks its state flags
// together with where the camera really sits. The press helper holds the button for the given
// frames, releases it and steps once more, so the release has been processed when it returns.
// Tests let the rig settle, enter third person with a one-frame press, then change the look, the
// zoom or the input and wait for the glide to finish. Virtual buttons are set through static calls
// rather than on the rig, so a test that presses one directly also lets it go.
void holdToggle(CameraRig& rig, int frames) {
    Input::setVirtualButton("Toggle Camera", true);
    rig.frame(frames);
    Input::setVirtualButton("Toggle Camera", false);
    rig.frame();
}

// How far behind the head the camera sits, along the head's facing.
float distanceBehind(const CameraRig& rig) {
    // Projecting on the facing ignores sideways and vertical offset, and the result turns negative
    // if the camera is in front of the head.
    return Vector3::dot(rig.head->position() - rig.view->position(), rig.head->forward());
}

// Returns one scene object as JSON, centred at z = -distance because the player starts out facing
// along +z. The box is 0.2 thick, so for a distance of 3 its near face lies at 2.9.
std::string wallBehind(float distance, const char* tag, int layer) {
    return R"({"name": "Wall", "tag": ")" + std::string(tag) + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": [0, 1.5, )" + std::to_string(-distance) +
           R"(], "components": [{"type": "BoxCollider", "size": [10, 6, 0.2]}]})";
}

// The state flips with the press, but the movement takes time: zoomDistance already holds the goal
// of 6.5 right after the toggle, and the measured distance is compared only two seconds later.
TEST(ThirdPerson, APressSwitchesAtOnceAndTheCameraBacksOffToItsZoom) {
    CameraRig rig;
    rig.frame(30);
    holdToggle(rig, 1);
    EXPECT_TRUE(rig.camera->thirdPersonActive);
    EXPECT_TRUE(rig.look->thirdPerson);
    EXPECT_FLOAT_EQ(rig.camera->zoomDistance, 6.5f);
    rig.frame(120);
    EXPECT_NEAR(distanceBehind(rig), 6.5f, 0.05f);
    EXPECT_FALSE(rig.camera->rotating) << "a short press does not orbit";
}

// All the walls stand in the way of the 6.5 the camera wants, so the tag and layer alone decide. A
// clipMask of 1 has just the bit of layer 0 set; layer 9 would need 512.
TEST(ThirdPerson, TheCameraStaysOnThePlayersSideOfAWall) {
    struct Case {
        const char* what;
        const char* tag;
        int layer;
        bool blocks;
    };
    const Case cases[] = {
        {"wall", "Untagged", 0, true},
        {"usable object", "Usable", 0, false},
        {"no-hit-mark object", "NoHitMark", 0, false},
        {"layer outside the mask", "Untagged", 9, false},
    };
    for (const Case& c : cases) {
        CameraRig rig(RigOptions().objects(wallBehind(3, c.tag, c.layer)).camera(R"(, "clipMask": 1)"));
        rig.frame(30);
        holdToggle(rig, 1);
        rig.frame(120);
        if (c.blocks) {
            // The limit of 2.7 keeps the camera at least 0.2 in front of the near face at 2.9.
            EXPECT_LT(distanceBehind(rig), 3 - 0.3f) << c.what;
            // Without a lower bound, a camera stuck at the head would pass as blocked too.
            EXPECT_GT(distanceBehind(rig), 1.5f) << c.what;
        } else {
            EXPECT_NEAR(distanceBehind(rig), 6.5f, 0.05f) << c.what;
        }
    }
}

// Going back differs from going out: the release starts a glide, thirdPersonActive stays set while
// it runs, and the look angles must come through unchanged. The sway is switched off meanwhile and
// has to start again from zero.
TEST(ThirdPerson, AShortPressGlidesBackIntoFirstPersonWithTheLookCarriedOver) {
    CameraRig rig(RigOptions()
                      .objects(R"({"id": "body", "name": "Body", "components": [{"type": "PlayerCharacter"}]},
                                  {"id": "sway", "name": "Sway", "components": [{"type": "GunSway"}]})")
                      .camera(R"(, "PlayerCharacterComponent": "body", "GunSwayComponent": "sway")"));
    auto* sway = rig.world.find("Sway")->getComponent<GunSway>();
    rig.frame(30);
    holdToggle(rig, 1);
    EXPECT_FALSE(sway->enabled());
    // These values are planted while the sway is off. They must still be there a second later, and
    // the return to first person must clear them.
    sway->localSide = 0.2f;
    sway->localRaise = 0.1f;
    rig.frame(60);
    EXPECT_FLOAT_EQ(sway->localSide, 0.2f) << "the sway sits out the third-person view";
    rig.look->rotationX = 30;  // turned while in third person
    rig.look->rotationY = 10;
    rig.frame(60);
    holdToggle(rig, 5);
    EXPECT_TRUE(rig.camera->tpSwitching);
    EXPECT_TRUE(rig.camera->thirdPersonActive) << "it glides, it does not jump";
    rig.frame(120);
    EXPECT_FALSE(rig.camera->thirdPersonActive);
    EXPECT_FALSE(rig.camera->tpState);
    EXPECT_FALSE(rig.look->thirdPerson);
    EXPECT_GT(rig.world.find("Body")->getComponent<PlayerCharacter>()->tpswitchTime, 0);
    EXPECT_TRUE(sway->enabled());
    EXPECT_FLOAT_EQ(sway->localSide, 0);
    EXPECT_FLOAT_EQ(sway->localRaise, 0);
    EXPECT_NEAR((rig.view->position() - rig.head->position()).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(rig.look->rotationX, 30, 1e-3f);
    EXPECT_NEAR(rig.look->rotationY, 10, 1e-3f);
    const Vector3 angles = rig.view->eulerAngles();
    EXPECT_NEAR(engine::mathf::deltaAngle(angles.y, 30), 0, 0.1f) << "first person looks where the orbit looked";
    // The sign flips because a positive rotationY looks up, while a positive angle about x tilts
    // the view down.
    EXPECT_NEAR(engine::mathf::deltaAngle(angles.x, -10), 0, 0.1f);
}

// The button is set directly because the flags are read in the middle of the press. After 10
// frames it still counts as short, after 40 it orbits.
TEST(ThirdPerson, HoldingTheToggleOrbitsAndReleasingKeepsTheView) {
    CameraRig rig;
    rig.frame(30);
    holdToggle(rig, 1);
    Input::setVirtualButton("Toggle Camera", true);
    rig.frame(10);
    EXPECT_FALSE(rig.camera->rotating);
    rig.frame(30);  // longer than 30 frames: no longer a short press
    EXPECT_TRUE(rig.camera->rotating);
    Input::setVirtualButton("Toggle Camera", false);
    // These frames would give a wrongly started switch back time to show.
    rig.frame(40);
    EXPECT_FALSE(rig.camera->rotating);
    EXPECT_TRUE(rig.camera->thirdPersonActive) << "a long press does not switch back";
    EXPECT_FALSE(rig.camera->tpSwitching);
}

// The same yaw of 60 is asked for twice. Standing, only the camera may follow it; with forward
// held, the head has to turn until it agrees with the camera. The movement component is off in
// this rig, so the input itself makes the difference, not distance covered.
TEST(ThirdPerson, AStandingPlayerIsOrbitedAndAMovingOneTurnsWithTheCamera) {
    CameraRig rig;
    rig.frame(30);
    holdToggle(rig, 1);
    rig.frame(30);
    const float headYaw = rig.head->eulerAngles().y;
    rig.look->rotationX = 60;
    rig.frame(120);
    EXPECT_TRUE(rig.look->tpIdleCamRotate);
    EXPECT_NEAR(engine::mathf::deltaAngle(rig.view->eulerAngles().y, 60), 0, 0.5f) << "the camera orbits";
    EXPECT_NEAR(engine::mathf::deltaAngle(rig.head->eulerAngles().y, headYaw), 0, 1e-3f) << "the player stays";

    // The aim is set again so the second half starts from a known yaw, whatever the orbit left in
    // it.
    rig.look->rotationX = 60;
    Input::setVirtualButton("Forward", true);
    rig.frame(120);
    EXPECT_FALSE(rig.look->tpIdleCamRotate);
    EXPECT_NEAR(engine::mathf::deltaAngle(rig.head->eulerAngles().y, rig.view->eulerAngles().y), 0, 0.5f);
    Input::setVirtualButton("Forward", false);
}

// The weapon's fpZoomForTp chooses the path. Without it the camera stays in third person and
// closes in to minZoom; with it the view moves to the head, and tpScopeState records that the zoom
// caused this. Ending the zoom must lead back to 6.5 in both cases without another press of the
// toggle.
TEST(ThirdPerson, ZoomingPullsTheCameraInOrLooksThroughAScope) {
    for (const bool scoped : {false, true}) {
        CameraRig rig(
            RigOptions()
                .player(R"(, "WeaponBehaviorComponent": "gun")")
                .objects(R"({"id": "gun", "name": "Gun", "components": [{"type": "WeaponBehavior", "fpZoomForTp": )" +
                         std::string(scoped ? "true" : "false") + R"(}, {"type": "AudioSource"}, {"type": "AudioSource"},
                         {"type": "AudioSource"}]})"));
        rig.frame(30);
        holdToggle(rig, 1);
        rig.frame(60);
        rig.player->zoomed = true;
        rig.frame(60);
        if (scoped) {
            EXPECT_FALSE(rig.camera->thirdPersonActive) << "a scope is looked through in first person";
            EXPECT_TRUE(rig.camera->tpScopeState);
            EXPECT_NEAR((rig.view->position() - rig.head->position()).magnitude(), 0, 1e-4f);
        } else {
            EXPECT_TRUE(rig.camera->thirdPersonActive);
            EXPECT_FLOAT_EQ(rig.camera->zoomDistance, rig.camera->minZoom);
            EXPECT_NEAR(distanceBehind(rig), rig.camera->minZoom, 0.05f);
        }
        rig.player->zoomed = false;
        rig.frame(120);
        EXPECT_TRUE(rig.camera->thirdPersonActive) << (scoped ? "back out of the scope" : "zoomed out");
        EXPECT_NEAR(distanceBehind(rig), 6.5f, 0.05f);
    }
}

// The press must leave both the camera and the look in first person, since they keep separate
// flags that have to agree.
TEST(ThirdPerson, ScenesMayLockTheView) {
    CameraRig rig(RigOptions().camera(R"(, "allowThirdPerson": false)"));
    rig.frame(30);
    holdToggle(rig, 1);
    EXPECT_FALSE(rig.camera->thirdPersonActive);
    EXPECT_FALSE(rig.look->thirdPerson);
}

}  // namespace
}  // namespace camera_test
