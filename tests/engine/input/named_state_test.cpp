/*
 * Checks how named buttons and axes turn device input and on-screen input into per-frame state.
 * Tests queue key or mouse events, or set virtual values, then step a world and compare the held,
 * down and up flags or the smoothed and raw axis values. Some run on the default bindings and
 * others on a small JSON file with round numbers. Axis expectations assume 60 frames a second, so
 * the number of frames stepped decides the result. Input set before a step shows up after it, not
 * earlier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

// The three flags are compared together, so a stray edge fails a test that would pass if it looked
// at held alone.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

Edges edges(const char* name) { return {Input::getButton(name), Input::getButtonDown(name), Input::getButtonUp(name)}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Edges; without it, a failure would not print readable flags.
void PrintTo(const Edges& e, std::ostream* os) {
    *os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// How a button's name gets held, for each kind of driver.
struct Driver {
    const char* label;
    const char* name;
    void (*press)(bool down);
};

// Three routes into the same state: a direct call to Input and two kinds of queued SDL event. The
// test that loops over them expects identical edges from each.
const Driver kDrivers[] = {
    {"virtual button", "Jump", [](bool down) { Input::setVirtualButton("Jump", down); }},
    {"key", "Jump", [](bool down) { pushKey(SDL_SCANCODE_SPACE, down); }},
    {"mouse button", "Fire", [](bool down) { pushMouseButton(SDL_BUTTON_LEFT, down, 10, 10); }},
};

TEST(NamedButtons, PressedAndReleasedLastExactlyOneFrame) {
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.label);
        // A fresh SDL and world for each driver keep one driver's held state and queued events
        // away from the next.
        SdlEvents sdl;
        InputWorld w;
        const char* name = d.name;
        d.press(true);
        EXPECT_EQ(edges(name), (Edges{false, false, false})) << "seen before the next frame";
        w.step();
        EXPECT_EQ(edges(name), (Edges{true, true, false}));
        w.step();
        EXPECT_EQ(edges(name), (Edges{true, false, false}));
        // Three more frames without events: a held button needs no repeated input, and its down
        // edge does not come back.
        w.step(3);
        EXPECT_EQ(edges(name), (Edges{true, false, false}));
        d.press(false);
        w.step();
        EXPECT_EQ(edges(name), (Edges{false, false, true}));
        w.step();
        EXPECT_EQ(edges(name), (Edges{false, false, false}));
    }
}

TEST(NamedButtons, ATapWithinOneFrameIsHeldForThatFrame) {
    SdlEvents sdl;
    InputWorld w;
    pushKey(SDL_SCANCODE_R, true);
    // Press and release reach the same frame. If the release were applied at once, the name would
    // end that frame at rest and the tap would be lost, so it takes effect one frame later.
    pushKey(SDL_SCANCODE_R, false);
    w.step();
    EXPECT_EQ(edges("Reload"), (Edges{true, true, false}));
    w.step();
    EXPECT_EQ(edges("Reload"), (Edges{false, false, true}));
}

TEST(NamedButtons, AVirtualAndADeviceInputHoldTheNameTogether) {
    SdlEvents sdl;
    InputWorld w;
    Input::setVirtualButton("Crouch", true);
    w.step();
    pushKey(SDL_SCANCODE_C, true);
    w.step();
    // One source lets go while another still holds the name, so no up edge may appear; that edge
    // belongs to the last source released.
    Input::setVirtualButton("Crouch", false);
    w.step();
    EXPECT_EQ(edges("Crouch"), (Edges{true, false, false})) << "the key still holds it";
    pushKey(SDL_SCANCODE_C, false);
    w.step();
    EXPECT_EQ(edges("Crouch"), (Edges{false, false, true}));
}

TEST(NamedButtons, UnboundNamesReadAtRest) {
    SdlEvents sdl;
    InputWorld w;
    for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_SPACE, SDL_SCANCODE_P, SDL_SCANCODE_F12}) pushKey(key, true);
    pushMouseMotion(5, 5, 30, 30);
    w.step();
    // Proves that the queued input really arrived; otherwise the zeros below would hold trivially.
    // The name "jump" shows that lookup is case-sensitive.
    ASSERT_TRUE(Input::getButton("Jump"));
    for (const char* name : {"Shoot Everything", "jump", ""}) {
        EXPECT_EQ(edges(name), (Edges{false, false, false})) << name;
        EXPECT_EQ(Input::getAxis(name), 0.0f) << name;
        EXPECT_EQ(Input::getAxisRaw(name), 0.0f) << name;
    }
}

TEST(NamedButtons, WithoutSdlOnlyOnScreenControlsMoveTheState) {
    // There is no SdlEvents here, so the input system has to be built and stepped with SDL not
    // started by the test. The virtual axis reads 0.25 after a single frame, which shows that
    // on-screen values are not smoothed as key axes are.
    InputWorld w;
    Input::setVirtualButton("Fire", true);
    Input::setVirtualAxis("Joystick Move X", 0.25f);
    w.step();
    EXPECT_EQ(edges("Fire"), (Edges{true, true, false}));
    EXPECT_FLOAT_EQ(Input::getAxis("Joystick Move X"), 0.25f);
}

// The shipped desktop bindings, key by key.
struct KeyCase {
    const char* name;
    SDL_Scancode key;
};

// A name with several keys has a row for each of them, such as Crouch on C and on Left Ctrl.
// Adding a default key means adding a row.
const KeyCase kDefaultKeys[] = {
    {"Reload", SDL_SCANCODE_R},
    {"Fire Mode", SDL_SCANCODE_B},
    {"Jump", SDL_SCANCODE_SPACE},
    {"Crouch", SDL_SCANCODE_C},
    {"Crouch", SDL_SCANCODE_LCTRL},
    {"Prone", SDL_SCANCODE_Z},
    {"Sprint", SDL_SCANCODE_LSHIFT},
    {"Lean Left", SDL_SCANCODE_Q},
    {"Lean Right", SDL_SCANCODE_E},
    {"Use", SDL_SCANCODE_F},
    {"Toggle Camera", SDL_SCANCODE_V},
    {"Throw Grenade", SDL_SCANCODE_G},
    {"Melee Attack", SDL_SCANCODE_T},
    {"Toggle Flashlight", SDL_SCANCODE_L},
    {"Holster Weapon", SDL_SCANCODE_H},
    {"Drop Weapon", SDL_SCANCODE_X},
    {"Bullet Time", SDL_SCANCODE_K},
    {"Toggle Deadzone Aiming", SDL_SCANCODE_U},
    {"Help", SDL_SCANCODE_F1},
    {"Main Menu", SDL_SCANCODE_TAB},
    {"Pause", SDL_SCANCODE_ESCAPE},
    {"Select Weapon 1", SDL_SCANCODE_1},
    {"Select Weapon 9", SDL_SCANCODE_9},
    {"Select Weapon 0", SDL_SCANCODE_0},
    {"Forward", SDL_SCANCODE_W},
    {"Forward", SDL_SCANCODE_UP},
    {"Back", SDL_SCANCODE_S},
    {"Back", SDL_SCANCODE_DOWN},
    {"Left", SDL_SCANCODE_A},
    {"Left", SDL_SCANCODE_LEFT},
    {"Right", SDL_SCANCODE_D},
    {"Right", SDL_SCANCODE_RIGHT},
};

TEST(NamedButtons, DefaultKeysHoldTheirNamesAndNoOther) {
    SdlEvents sdl;
    InputWorld w;
    for (const KeyCase& c : kDefaultKeys) {
        SCOPED_TRACE(c.name);
        pushKey(c.key, true);
        w.step();
        EXPECT_TRUE(Input::getButtonDown(c.name));
        // Rows sharing the pressed name are skipped, since Crouch is rightly held while its other
        // key is up. The comparison goes through string_view to compare text; two char pointers
        // would compare addresses.
        for (const KeyCase& other : kDefaultKeys)
            if (std::string_view(other.name) != c.name) {
                EXPECT_FALSE(Input::getButton(other.name)) << other.name;
            }
        // The key is released and a frame stepped before the next row, so the "no other name"
        // check starts from rest.
        pushKey(c.key, false);
        w.step();
        EXPECT_TRUE(Input::getButtonUp(c.name));
    }
}

// The rates give easy steps at 60 frames a second: sensitivity 6 moves the axis 0.1 a frame and
// gravity 2 returns it by 0.0333. Left Shift is given to Hop because it has another meaning in the
// defaults.
constexpr const char* kFixtureBindings = R"({
    "buttons": {"Shoot": ["K", "Mouse Right"], "Hop": ["Left Shift", "Gamepad a"]},
    "axes": {"Strafe": [{"positive": "P", "negative": "O", "sensitivity": 6, "gravity": 2}]}
})";

TEST(NamedButtons, ABindingsFileReplacesTheDefaults) {
    SdlEvents sdl;
    InputWorld w(kFixtureBindings);
    pushKey(SDL_SCANCODE_K, true);
    pushKey(SDL_SCANCODE_LSHIFT, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    pushMouseButton(SDL_BUTTON_LEFT, true, 1, 1);
    w.step();
    EXPECT_TRUE(Input::getButton("Shoot"));
    EXPECT_TRUE(Input::getButton("Hop"));
    EXPECT_FALSE(Input::getButton("Sprint")) << "Left Shift is no longer Sprint";
    EXPECT_FALSE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButton("Fire"));
    // Key and mouse button swap within one frame. The name is held before and after, so neither a
    // down nor an up edge is reported.
    pushKey(SDL_SCANCODE_K, false);
    pushMouseButton(SDL_BUTTON_RIGHT, true, 1, 1);
    w.step();
    EXPECT_EQ(edges("Shoot"), (Edges{true, false, false})) << "the mouse took over from the key";
}

// A key axis frame by frame at 60 frames a second: it climbs at its sensitivity,
// falls back at its gravity, and the raw value follows the keys at once.
struct AxisStep {
    int frames;
    std::vector<SDL_Scancode> press, release;
    float value, raw;
};

TEST(NamedAxes, KeyAxesSmoothWhileTheirRawValueJumps) {
    // The rows carry on from one another. From 1, six frames of gravity take off 6 * 2 / 60 = 0.2
    // and leave 0.8; one frame of O takes off 0.1 and leaves 0.7; with both keys down, gravity
    // takes 0.0333 and leaves 0.66667. The last row has enough frames to fall by a full 1.0, so it
    // also shows that the axis stops at 0 without crossing it.
    const AxisStep kSteps[] = {
        {1, {SDL_SCANCODE_P}, {}, 0.1f, 1},      // 6 units/s for 1/60 s
        {4, {}, {}, 0.5f, 1},                    //
        {10, {}, {}, 1, 1},                      // capped at 1
        {6, {}, {SDL_SCANCODE_P}, 0.8f, 0},      // back at 2 units/s
        {1, {SDL_SCANCODE_O}, {}, 0.7f, -1},     // no snap: turns around from where it was
        {1, {SDL_SCANCODE_P}, {}, 0.66667f, 0},  // both keys cancel: gravity
        {1, {}, {SDL_SCANCODE_O, SDL_SCANCODE_P}, 0.63333f, 0},
        {30, {}, {}, 0, 0},
    };
    SdlEvents sdl;
    InputWorld w(kFixtureBindings);
    int frame = 0;
    for (const AxisStep& s : kSteps) {
        for (auto key : s.press) pushKey(key, true);
        for (auto key : s.release) pushKey(key, false);
        w.step(s.frames);
        frame += s.frames;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(Input::getAxis("Strafe"), s.value, 1e-4f);
        EXPECT_EQ(Input::getAxisRaw("Strafe"), s.raw);
    }
}

TEST(NamedAxes, SnapStartsAReversalFromZero) {
    SdlEvents sdl;
    InputWorld w;
    pushKey(SDL_SCANCODE_D, true);
    w.step(10);
    // Ten frames reach 0.5, which is 0.05 a frame or 3 units a second.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f);
    pushKey(SDL_SCANCODE_D, false);
    pushKey(SDL_SCANCODE_A, true);
    w.step();
    // With snap the value drops to 0 and then moves one frame the other way, giving -0.05. Without
    // it, the same frame would read 0.5 - 0.05 = 0.45.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05f, 1e-4f);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1);
}

TEST(NamedAxes, MouseMotionReadsAsATenthOfAPixelPerFrame) {
    SdlEvents sdl;
    InputWorld w;
    // Motions within a frame add up before scaling: (20 + 5) * 0.1 is 2.5 across, and (4 + 6) *
    // 0.1 is 1.0 down, which reads as -1.0. The wheel uses the same factor, so 2 notches read 0.2.
    pushMouseMotion(100, 100, 20, 4);
    pushMouseMotion(120, 104, 5, 6);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    push(wheel);
    w.step();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f) << "downwards motion reads negative";
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.2f);
    w.step();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "motion lasts one frame";
    EXPECT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.0f);
}

// On-screen controls and devices feeding one axis name: the stronger one wins,
// and an on-screen value is never dead-zoned.
struct MixCase {
    float virtualValue;
    std::vector<SDL_Scancode> keys;
    float raw;
};

TEST(NamedAxes, VirtualAxesMixWithDevicesByMagnitude) {
    // The stronger value replaces the weaker one and is not added to it: -0.4 against a key's 1
    // gives 1, not 0.6. The 0.05 row would read 0 if the gamepad dead zone applied to it.
    const MixCase kCases[] = {
        {0.05f, {}, 0.05f},           {-0.4f, {}, -0.4f},        {-0.4f, {SDL_SCANCODE_D}, 1},
        {0.5f, {SDL_SCANCODE_A}, -1}, {0, {SDL_SCANCODE_A}, -1},
    };
    for (const MixCase& c : kCases) {
        SCOPED_TRACE(c.virtualValue);
        SdlEvents sdl;
        InputWorld w;
        Input::setVirtualAxis("Horizontal", c.virtualValue);
        for (auto key : c.keys) pushKey(key, true);
        w.step();
        // The raw value is compared because a key counts as a full 1 there at once, while its
        // smoothed value is just 0.05 after one frame.
        EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), c.raw);
    }
}

TEST(InputSystem, TheWindowClosingAsksToQuitAndListenersHearEveryEvent) {
    SdlEvents sdl;
    InputWorld w;
    std::vector<Uint32> heard;
    // The listener captures `heard` by reference, so the vector has to stay alive for as long as
    // the world is stepped.
    w.input->addEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    pushKey(SDL_SCANCODE_W, true);
    w.step();
    EXPECT_FALSE(Input::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    w.step();
    EXPECT_TRUE(Input::quitRequested());
    // The whole list is compared, which checks the order, rules out repeats and also fails if some
    // unrelated event reaches the listener.
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
}

}  // namespace
