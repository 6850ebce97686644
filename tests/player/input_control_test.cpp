// The controls as the player and weapon components see them: dead zones, the
// look curve, button and d-pad edges, trigger thresholds and the restart freeze,
// driven through the input layer's on-screen names one frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "tests/player/input_fixture.h"

namespace {

using engine::Input;

// Puts a player and its controls on one object, since the controls fetch the player component from
// their own object at start-up. The frame in the constructor lets that happen before a test sets
// its first input, so the tests begin with controls that already read.
class Controls : public player_test::InputFixture {
protected:
    Controls() {
        engine::Object& playerObject = headless.create("Player");
        player = playerObject.addComponent<FPSPlayer>();
        controls = playerObject.addComponent<InputControl>();
        frame();
    }

    // Sets both axes on each call. A virtual axis keeps its value until it is written again, and a
    // leftover on the other axis would change the stick's length and with it the dead zone result.
    void stick(const char* xName, const char* yName, float x, float y) {
        Input::setVirtualAxis(xName, x);
        Input::setVirtualAxis(yName, y);
    }

    FPSPlayer* player = nullptr;
    InputControl* controls = nullptr;
};

TEST_F(Controls, TheMoveStickHasARadialDeadZoneAndReachesOneAtFullDeflection) {
    struct Case {
        float x, y, moveX, moveY;
    };
    // The dead zone of 0.2 is taken off the stick's length, and the rest is stretched over the
    // remaining 0.8, so 0.6 gives 0.4 / 0.8 = 0.5. The diagonal of 0.18 has a length of 0.2546,
    // which leaves 0.0682, or 0.0482 on each axis.
    const Case cases[] = {
        {0.19f, 0, 0, 0},
        {0.6f, 0, 0.5f, 0},
        {1, 0, 1, 0},
        {0, -1, 0, -1},
        {0.18f, 0.18f, 0.048223f, 0.048223f},  // each axis inside 0.2, the length outside it
        {0.3f, 0.4f, 0.225f, 0.3f},            // length 0.5: rescaled to 0.375 along the same direction
    };
    for (const Case& c : cases) {
        stick("Joystick Move X", "Joystick Move Y", c.x, c.y);
        frame();
        EXPECT_NEAR(controls->moveX, c.moveX, 1e-5f) << c.x << ", " << c.y;
        EXPECT_NEAR(controls->moveY, c.moveY, 1e-5f) << c.x << ", " << c.y;
    }
}

TEST_F(Controls, DirectionButtonsCancelEachOtherAndAddToTheStickWithinOne) {
    struct Case {
        bool left, right, forward, back;
        float stickX;
        float moveXButton, moveYButton, moveX;
    };
    // Buttons give -1, 0 or 1 per axis, and opposite ones add up to 0. The stick is added to that
    // and the sum is kept within -1 and 1: button 1 with stick -1 gives 0. The stick is only used
    // at 0 and full deflection, which the dead zone leaves unchanged.
    const Case cases[] = {
        {true, false, false, false, 0, -1, 0, -1},  {false, true, false, false, 0, 1, 0, 1},
        {true, true, false, false, 0, 0, 0, 0},     {false, false, true, false, 0, 0, 1, 0},
        {false, false, false, true, 0, 0, -1, 0},   {false, false, true, true, 0, 0, 0, 0},
        {true, false, false, false, -1, -1, 0, -1},  // clamped, not -2
        {false, true, false, false, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // All four buttons are written for each case, so the ones held in the case before are let
        // go.
        Input::setVirtualButton("Left", c.left);
        Input::setVirtualButton("Right", c.right);
        Input::setVirtualButton("Forward", c.forward);
        Input::setVirtualButton("Back", c.back);
        Input::setVirtualAxis("Joystick Move X", c.stickX);
        frame();
        SCOPED_TRACE(::testing::Message() << "L" << c.left << " R" << c.right << " F" << c.forward << " B" << c.back
                                          << " stick " << c.stickX);
        EXPECT_EQ(controls->leftHold, c.left);
        EXPECT_EQ(controls->backHold, c.back);
        EXPECT_EQ(controls->moveXButton, c.moveXButton);
        EXPECT_EQ(controls->moveYButton, c.moveYButton);
        EXPECT_FLOAT_EQ(controls->moveX, c.moveX);
        // The vertical stick is not touched in this test, so moveY has to equal the button value
        // alone.
        EXPECT_FLOAT_EQ(controls->moveY, c.moveYButton);
    }
}

TEST_F(Controls, TheLookStickIsSquaredPerFrameBeforeTheDeadZoneAndAddsToTheMouse) {
    // The curve squares the size but keeps the sign. A plain square would turn a look to the left
    // into one to the right.
    EXPECT_FLOAT_EQ(InputControl::AccelerateInput(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(InputControl::AccelerateInput(-0.5f), -0.25f);
    struct Case {
        float stick, mouse, look;
    };
    // The curve comes first, then the same dead zone: 0.5 becomes 0.25, and (0.25 - 0.2) / 0.8 =
    // 0.0625. The mouse is added afterwards as it is, with neither curve nor clamp, so 2 gives
    // 2.0625 and -3 stays -3.
    const Case cases[] = {
        {0.5f, 0, 0.0625f},  // 0.25 after the curve, just outside the dead zone
        {0.44f, 0, 0},       // 0.1936: swallowed
        {-1, 0, -1},        {0.5f, 2, 2.0625f}, {0, -3, -3},
    };
    for (const Case& c : cases) {
        stick("Joystick Look X", "Joystick Look Y", c.stick, 0);
        Input::setVirtualAxis("Mouse X", c.mouse);
        frame();
        EXPECT_NEAR(controls->lookX, c.look, 1e-5f) << "stick " << c.stick << " mouse " << c.mouse;
    }
    // The horizontal stick goes back to zero so that the length comes from the vertical one alone.
    // Mouse X still holds -3 from the last case, which must not leak into lookY.
    stick("Joystick Look X", "Joystick Look Y", 0, 0.5f);
    Input::setVirtualAxis("Mouse Y", 1);
    frame();
    EXPECT_NEAR(controls->lookY, 1.0625f, 1e-5f);
}

TEST_F(Controls, APressedFlagLastsOneFrameAndAReleaseIsReportedOnce) {
    struct Frame {
        bool held, useHold, usePress, usePressUp;
    };
    // The four frames form one sequence and depend on their order: pressed, still held, released,
    // idle. The press shows only in the first and the release only in the third, while the hold
    // follows the button.
    const Frame frames[] = {{true, true, true, false},
                            {true, true, false, false},
                            {false, false, false, true},
                            {false, false, false, false}};
    for (const Frame& f : frames) {
        Input::setVirtualButton("Use", f.held);
        frame();
        EXPECT_EQ(controls->useHold, f.useHold);
        EXPECT_EQ(controls->usePress, f.usePress);
        EXPECT_EQ(controls->usePressUp, f.usePressUp);
    }
}

// The names the scene's touch controls bind to, each reaching its own field only.
TEST_F(Controls, EveryButtonNameReachesItsOwnField) {
    struct Binding {
        const char* name;
        // A pointer to member lets one table name the field to read on whichever InputControl is
        // under test.
        bool InputControl::*field;
    };
    // A button with both a press and a hold field appears twice, once for each. It is then also
    // pressed twice by the loop below.
    const Binding bindings[] = {
        {"Fire", &InputControl::firePress},
        {"Fire", &InputControl::fireHold},
        {"Zoom", &InputControl::zoomPress},
        {"Zoom", &InputControl::zoomHold},
        {"Reload", &InputControl::reloadPress},
        {"Fire Mode", &InputControl::fireModePress},
        {"Jump", &InputControl::jumpHold},
        {"Jump", &InputControl::jumpPress},
        {"Crouch", &InputControl::crouchHold},
        {"Prone", &InputControl::proneHold},
        {"Sprint", &InputControl::sprintHold},
        {"Lean Left", &InputControl::leanLeftHold},
        {"Lean Right", &InputControl::leanRightHold},
        {"Use", &InputControl::useHold},
        {"Use", &InputControl::usePress},
        {"Toggle Camera", &InputControl::toggleCameraHold},
        {"Toggle Camera", &InputControl::toggleCameraDown},
        {"Throw Grenade", &InputControl::grenadeHold},
        {"Melee Attack", &InputControl::meleePress},
        {"Toggle Flashlight", &InputControl::flashlightPress},
        {"Holster Weapon", &InputControl::holsterPress},
        {"Drop Weapon", &InputControl::dropPress},
        {"Bullet Time", &InputControl::bulletTimePress},
        {"Toggle Deadzone Aiming", &InputControl::deadzonePress},
        {"Help", &InputControl::helpPress},
        {"Main Menu", &InputControl::menuPress},
        {"Pause", &InputControl::pausePress},
        {"Select Next Weapon", &InputControl::selectNextPress},
        {"Select Previous Weapon", &InputControl::selectPrevPress},
        {"Select Next Grenade", &InputControl::selectGrenPress},
        {"Select Weapon 1", &InputControl::selectWeap1Press},
        {"Select Weapon 2", &InputControl::selectWeap2Press},
        {"Select Weapon 3", &InputControl::selectWeap3Press},
        {"Select Weapon 4", &InputControl::selectWeap4Press},
        {"Select Weapon 5", &InputControl::selectWeap5Press},
        {"Select Weapon 6", &InputControl::selectWeap6Press},
        {"Select Weapon 7", &InputControl::selectWeap7Press},
        {"Select Weapon 8", &InputControl::selectWeap8Press},
        {"Select Weapon 9", &InputControl::selectWeap9Press},
        {"Select Weapon 0", &InputControl::selectWeap0Press},
        {"Left", &InputControl::leftHold},
        {"Right", &InputControl::rightHold},
        {"Forward", &InputControl::forwardHold},
        {"Back", &InputControl::backHold},
    };
    for (const Binding& pressed : bindings) {
        Input::setVirtualButton(pressed.name, true);
        frame();
        // Checks all fields for each press, not just the matching one, so a button wired to a
        // second field as well is caught.
        for (const Binding& b : bindings) {
            // Converted to std::string so that the text is compared. Two const char pointers would
            // compare by address.
            const bool expected = std::string(b.name) == pressed.name;
            EXPECT_EQ((*controls).*b.field, expected) << "pressing \"" << pressed.name << "\"";
        }
        // The frame after the release matters. Without it a name listed twice, such as Fire, would
        // still count as held on its second turn and show no new press.
        Input::setVirtualButton(pressed.name, false);
        frame();
    }
}

TEST_F(Controls, TriggersHoldFireAndZoomOnlyAboveATenth) {
    struct Case {
        float pull;
        bool holds;
    };
    // The limit itself does not count: 0.1 must be ignored and 0.11 must hold. The closing zero
    // shows that the hold ends with the pull. No button is pressed here, so the holds can only
    // come from the triggers.
    for (const Case& c : {Case{0.1f, false}, Case{0.11f, true}, Case{1, true}, Case{0, false}}) {
        Input::setVirtualAxis("Xbox R Trigger", c.pull);
        Input::setVirtualAxis("Xbox L Trigger", c.pull);
        frame();
        EXPECT_EQ(controls->fireHold, c.holds) << c.pull;
        EXPECT_EQ(controls->zoomHold, c.holds) << c.pull;
    }
}

TEST_F(Controls, TheDpadReportsAPressOnlyOnTheFirstFrameOfEachDirection) {
    // Describes one d-pad axis by its two directions, so that both axes run through the same
    // frames. Negative means left on X and down on Y.
    struct Axis {
        const char* name;
        bool InputControl::*negativeHold;
        bool InputControl::*negativePress;
        bool InputControl::*positiveHold;
        bool InputControl::*positivePress;
    };
    const Axis axes[] = {
        {"Xbox Dpad X", &InputControl::xboxDpadLeftHold, &InputControl::xboxDpadLeftPress,
         &InputControl::xboxDpadRightHold, &InputControl::xboxDpadRightPress},
        {"Xbox Dpad Y", &InputControl::xboxDpadDownHold, &InputControl::xboxDpadDownPress,
         &InputControl::xboxDpadUpHold, &InputControl::xboxDpadUpPress},
    };
    struct Frame {
        float value;
        bool negativeHold, negativePress, positiveHold, positivePress;
    };
    // The frames build on each other. Easing from 1 to 0.5 keeps the hold without a new press,
    // while jumping from 1 to -1 counts as one although the axis never rested at zero. After the
    // centre frame even -0.3 is a full press.
    const Frame frames[] = {
        {1, false, false, true, true},     {1, false, false, true, false},  {0.5f, false, false, true, false},
        {-1, true, true, false, false},    {-1, true, false, false, false}, {0, false, false, false, false},
        {-0.3f, true, true, false, false}, {1, false, false, true, true},
    };
    for (const Axis& a : axes) {
        for (const Frame& f : frames) {
            Input::setVirtualAxis(a.name, f.value);
            frame();
            SCOPED_TRACE(::testing::Message() << a.name << " " << f.value);
            EXPECT_EQ((*controls).*a.negativeHold, f.negativeHold);
            EXPECT_EQ((*controls).*a.negativePress, f.negativePress);
            EXPECT_EQ((*controls).*a.positiveHold, f.positiveHold);
            EXPECT_EQ((*controls).*a.positivePress, f.positivePress);
        }
        // Centres the axis and lets a frame pass, so the next axis starts with no direction held.
        Input::setVirtualAxis(a.name, 0);
        frame();
    }
}

TEST_F(Controls, ARestartingPlayerFreezesEveryInputButReleasesFire) {
    // Sets up one input of each kind (buttons, stick, mouse, d-pad and wheel) so that the freeze
    // can be checked on all of them.
    Input::setVirtualButton("Fire", true);
    Input::setVirtualButton("Jump", true);
    Input::setVirtualButton("Left", true);
    Input::setVirtualAxis("Joystick Move Y", 1);
    Input::setVirtualAxis("Mouse X", 2);
    Input::setVirtualAxis("Xbox Dpad X", 1);
    Input::setVirtualAxis("Mouse Scroll Wheel", 1);
    frame();
    // The press flags are true only in this frame, which is the state the freeze has to preserve.
    ASSERT_TRUE(controls->fireHold && controls->jumpPress && controls->xboxDpadRightPress);

    player->restarting = true;
    // Each of these inputs now differs from its frozen value, so a field that is still being read
    // would give itself away. Fire stays held on purpose.
    Input::setVirtualButton("Jump", false);
    Input::setVirtualButton("Left", false);
    Input::setVirtualButton("Crouch", true);
    Input::setVirtualAxis("Joystick Move Y", -1);
    Input::setVirtualAxis("Mouse X", 0);
    Input::setVirtualAxis("Xbox Dpad X", 0);
    Input::setVirtualAxis("Mouse Scroll Wheel", 0);
    // Several frames, because a press flag that is still updated would drop after the first.
    frame(3);
    // The one value that is forced: fireHold goes off although the button is down, while firePress
    // keeps its frozen state. A weapon that fires while held thus stops during the restart.
    EXPECT_FALSE(controls->fireHold);
    EXPECT_TRUE(controls->firePress);
    EXPECT_TRUE(controls->jumpHold);
    EXPECT_TRUE(controls->jumpPress);
    EXPECT_FALSE(controls->crouchHold);
    EXPECT_TRUE(controls->leftHold);
    // This -1 comes from the Left button, which has been up since the restart began.
    EXPECT_EQ(controls->moveX, -1);
    EXPECT_EQ(controls->moveY, 1);
    EXPECT_EQ(controls->lookX, 2);
    EXPECT_TRUE(controls->xboxDpadRightPress);
    EXPECT_EQ(controls->mouseWheel, 1);

    player->restarting = false;
    // A single frame is enough to catch up with the present state. Fire and Crouch are still down
    // and read as held, while the released Jump and the centred d-pad are dropped.
    frame();
    EXPECT_TRUE(controls->fireHold);
    EXPECT_FALSE(controls->jumpHold);
    EXPECT_TRUE(controls->crouchHold);
    EXPECT_EQ(controls->moveY, -1);
    EXPECT_FALSE(controls->xboxDpadRightHold);
}

TEST_F(Controls, WithoutAPlayerComponentNothingIsReadAndFireStaysOff) {
    // An object without a player component, so the controls find nothing at start-up. They must
    // get through their updates and keep their defaults.
    engine::Object& loose = headless.create("Loose");
    InputControl& orphan = *loose.addComponent<InputControl>();
    Input::setVirtualButton("Fire", true);
    Input::setVirtualAxis("Joystick Move X", 1);
    frame();
    EXPECT_FALSE(orphan.fireHold);
    EXPECT_EQ(orphan.moveX, 0);
    EXPECT_TRUE(controls->fireHold) << "the player's own controls still read";
}

// Reads the controls the way a movement component would, in the same frame.
class ControlsReader : public engine::Component {
public:
    // -99 marks a reader that has not been given its controls. It lies outside the -1 to 1 range
    // of moveX, so it cannot pass for a reading.
    void onUpdate() override { seenMoveX = controls ? controls->moveX : -99; }
    InputControl* controls = nullptr;
    float seenMoveX = 0;
};

TEST_F(Controls, ComponentsCreatedEarlierStillSeeThisFramesInput) {
    // Created before the player on purpose. If updates went by creation order, the reader would
    // run first and see the value of the frame before.
    engine::Object& other = headless.create("Reader");
    ControlsReader& reader = *other.addComponent<ControlsReader>();
    engine::Object& lateObject = headless.create("LatePlayer");
    lateObject.addComponent<FPSPlayer>();
    reader.controls = lateObject.addComponent<InputControl>();
    // Runs with the stick at rest, so a reader lagging one frame behind would report 0 below
    // instead of 1.
    frame();
    Input::setVirtualAxis("Joystick Move X", 1);
    frame();
    EXPECT_EQ(reader.controls->moveX, 1);
    EXPECT_EQ(reader.seenMoveX, 1);
}

TEST_F(Controls, ScenesSetTheDeadZoneAndTheTypeRunsFirst) {
    const engine::ComponentType* type = engine::ComponentRegistry::find("InputControl");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->field("FPSPlayerComponent"), nullptr);
    // A negative order is what puts the controls ahead of components that keep the default order,
    // as the reader in the test above relies on.
    EXPECT_LT(type->executionOrder, 0);

    ASSERT_TRUE(headless
                    .loadSceneJson(R"({"objects": [{"name": "Pad",
        "components": [{"type": "InputControl", "deadzone": 0.5}]}]})")
                    .empty());
    engine::Object& pad = *headless.find("Pad");
    // The scene leaves the player component out. It is added before the first frame, in time for
    // the controls to find it at start-up.
    pad.addComponent<FPSPlayer>();
    InputControl& padControls = *pad.getComponent<InputControl>();
    EXPECT_EQ(padControls.deadzone, 0.5f);
    Input::setVirtualAxis("Joystick Move X", 0.75f);
    frame();
    // The dead zone from the scene changes both the start and the stretch: (0.75 - 0.5) / 0.5 =
    // 0.5. With the usual 0.2 the result would be 0.6875.
    EXPECT_FLOAT_EQ(padControls.moveX, 0.5f);
    EXPECT_EQ(padControls.FPSPlayerComponent.get(), pad.getComponent<FPSPlayer>())
        << "fetched from its own object at start-up";
}

}  // namespace
