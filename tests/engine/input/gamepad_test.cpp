/*
 * Drives a virtual SDL controller and checks what the named axes, named buttons and the "gamepad
 * in use" flag report. A test changes the pad's state, steps the world so the input system picks
 * the change up, then reads the result through Input's static queries. The pad must be attached
 * after SDL starts and be seen by one frame before its state is used, which PadWorld arranges.
 * Table-driven tests keep one world across their rows, so a row either puts the pad back to rest
 * or deliberately builds on the row before.
 */
#include <gtest/gtest.h>

#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

// A world with one gamepad plugged in and seen.
struct PadWorld {
    // Member order matters: SDL starts first, then the input system, and the pad is plugged in
    // last, so this step lets a running system discover it. Destruction runs backwards and closes
    // the pad while SDL is still up.
    PadWorld() { w.step(); }
    SdlEvents sdl;
    InputWorld w;
    VirtualGamepad pad;
};

struct AxisCase {
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* name;
    float expected;  // smoothed and raw alike: gamepad axes are not smoothed
};

TEST(Gamepad, SticksAndTriggersReadTheirDeflection) {
    // The values 3000 and 3300 bracket the dead zone: 3000 / 32767 is about 0.092 and reads 0,
    // while 3300 / 32767 is about 0.101 and reads unchanged, so what lies past the zone is not
    // rescaled to start from 0. Vertical axes flip sign because SDL counts down as positive.
    const AxisCase kCases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, "Joystick Move X", 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Joystick Move X", -1},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Joystick Move X", 0},                // stick noise under the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 3300, "Joystick Move X", 3300 / 32767.0f},  // just past it: as the device says
        {SDL_CONTROLLER_AXIS_LEFTY, -32767, "Joystick Move Y", 1},              // pushed up reads positive
        {SDL_CONTROLLER_AXIS_LEFTY, 8192, "Joystick Move Y", -0.25f},
        {SDL_CONTROLLER_AXIS_RIGHTX, -16384, "Joystick Look X", -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, "Joystick Look Y", -1},
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, "Horizontal", 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTY, -16384, "Vertical", 0.5f},
    };
    PadWorld p;
    for (const AxisCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        p.pad.setAxis(c.axis, c.value);
        p.w.step();
        // The tolerance absorbs SDL's uneven range: 16384 / 32767 is 0.50002, not exactly one
        // half.
        EXPECT_NEAR(Input::getAxisRaw(c.name), c.expected, 1e-3f);
        EXPECT_NEAR(Input::getAxis(c.name), c.expected, 1e-3f);
        // Several rows feed the same name, so a deflection left in place would leak into the next
        // row.
        p.pad.setAxis(c.axis, 0);
        p.w.step();
        EXPECT_EQ(Input::getAxisRaw(c.name), 0.0f) << "back at rest";
    }
}

// Triggers span SDL's full axis range on this pad; the controller layer reads them as 0..1.
TEST(Gamepad, TriggersRunFromZeroToOne) {
    // The raw value 0 is the middle of the travel, not rest: (0 + 32768) / 65535 is about 0.5.
    const std::pair<Sint16, float> kTravel[] = {{-32768, 0}, {0, 0.5f}, {32767, 1}};
    PadWorld p;
    for (auto [value, expected] : kTravel) {
        SCOPED_TRACE(value);
        p.pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
        p.pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, value);
        p.w.step();
        EXPECT_NEAR(Input::getAxis("Xbox R Trigger"), expected, 1e-3f);
        EXPECT_NEAR(Input::getAxis("Xbox L Trigger"), expected, 1e-3f);
    }
}

struct DpadCase {
    std::vector<SDL_GameControllerButton> held;
    float x, y;
};

TEST(Gamepad, TheDpadReadsMinusOneZeroOrOne) {
    // Opposite directions held together cancel to 0, and a diagonal shows on both axes at once.
    const DpadCase kCases[] = {
        {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 1, 0},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -1, 0},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -1, 1},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, -1},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 0, 0},
        {{}, 0, 0},
    };
    PadWorld p;
    for (const DpadCase& c : kCases) {
        SCOPED_TRACE(c.held.size());
        for (auto b : c.held) p.pad.setButton(b, true);
        p.w.step();
        EXPECT_EQ(Input::getAxis("Xbox Dpad X"), c.x);
        EXPECT_EQ(Input::getAxis("Xbox Dpad Y"), c.y);
        EXPECT_EQ(Input::getAxisRaw("Xbox Dpad X"), c.x);
        for (auto b : c.held) p.pad.setButton(b, false);
        p.w.step();
        EXPECT_EQ(Input::getAxis("Xbox Dpad X"), 0.0f);
    }
}

TEST(Gamepad, ButtonsHoldTheirNames) {
    PadWorld p;
    p.pad.setButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    p.pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
    p.w.step();
    EXPECT_TRUE(Input::getButtonDown("Fire"));
    EXPECT_TRUE(Input::getButtonDown("Pause"));
    p.w.step();
    EXPECT_TRUE(Input::getButton("Fire") && !Input::getButtonDown("Fire"));
    // Start stays down here, so the last check shows that releasing one name leaves another held.
    p.pad.setButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    p.w.step();
    EXPECT_TRUE(Input::getButtonUp("Fire"));
    EXPECT_TRUE(Input::getButton("Pause"));
}

TEST(Gamepad, UnpluggingReleasesEverything) {
    SdlEvents sdl;
    InputWorld w;
    // Held by pointer so that the pad can be unplugged halfway through while SDL and the world
    // live on.
    auto pad = std::make_unique<VirtualGamepad>();
    w.step();
    pad->setButton(SDL_CONTROLLER_BUTTON_A, true);
    pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    w.step();
    ASSERT_TRUE(Input::getButton("Jump"));
    // The button and stick are still engaged at this point; the release edge and the zero axis
    // have to come from the removal itself.
    pad.reset();
    w.step();
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    EXPECT_EQ(Input::getAxis("Joystick Move X"), 0.0f);
}

// What happens, and whether a gamepad counts as in use afterwards.
struct UseStep {
    const char* label;
    void (*act)(VirtualGamepad& pad);
    bool gamepadActive;
};

TEST(Gamepad, ActiveFromGamepadUseUntilTouchMouseOrKeys) {
    // The rows share one world and nothing is let go between them. Button A is still down when the
    // touch clears the flag, and the right stick is still at full when the key does, so holding an
    // old input does not win the flag back. A deflection of 4000 is about 0.12, past the axis dead
    // zone, yet it does not count as use.
    const UseStep kSteps[] = {
        {"nothing yet", [](VirtualGamepad&) {}, false},
        {"stick noise", [](VirtualGamepad& pad) { pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000); }, false},
        {"a button", [](VirtualGamepad& pad) { pad.setButton(SDL_CONTROLLER_BUTTON_A, true); }, true},
        {"still holding", [](VirtualGamepad&) {}, true},
        {"a touch", [](VirtualGamepad&) { pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f); }, false},
        {"a full stick", [](VirtualGamepad& pad) { pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768); }, true},
        {"a key", [](VirtualGamepad&) { pushKey(SDL_SCANCODE_W, true); }, false},
        {"a trigger", [](VirtualGamepad& pad) { pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767); }, true},
        {"the mouse moving", [](VirtualGamepad&) { pushMouseMotion(1, 1, 3, 0); }, false},
        {"a stick again", [](VirtualGamepad& pad) { pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767); }, true},
        {"a click", [](VirtualGamepad&) { pushMouseButton(SDL_BUTTON_RIGHT, true, 1, 1); }, false},
        {"the dpad", [](VirtualGamepad& pad) { pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true); }, true},
        {"an on-screen touch",
         [](VirtualGamepad&) {
             // This touch enters through Input instead of SDL's event queue, and it must clear the
             // flag just the same.
             Input::injectPointer(9, {5, 5}, PointerPhase::Began);
         },
         false},
    };
    PadWorld p;
    for (const UseStep& s : kSteps) {
        s.act(p.pad);
        p.w.step();
        EXPECT_EQ(Input::gamepadActive(), s.gamepadActive) << "after " << s.label;
    }
}

}  // namespace
