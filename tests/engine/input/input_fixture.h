/*
 * Sets up a world with an input system and fakes the devices that feed it. Keyboard, mouse and
 * touch helpers put finished events on SDL's queue, while the virtual gamepad changes device state
 * that SDL turns into events itself; either way a test sees the effect after stepping the world.
 * SDL has to be started before events are pushed or a pad is attached, and has to outlive the pad,
 * so tests declare SdlEvents first.
 */
#pragma once
// A headless world with an input system, and helpers that feed SDL the events
// a keyboard, mouse, touch screen or gamepad would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/headless_world.h"

namespace input_testing {

inline std::filesystem::path writeFile(const std::filesystem::path& folder, const std::string& name,
                                       const std::string& text) {
    auto path = folder / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is handed on.
    std::ofstream(path) << text;
    return path;
}

// `bindingsJson`, when given, is the bindings file the input system reads.
struct InputWorld {
    explicit InputWorld(std::string_view bindingsJson = {}, engine::InputSystemOptions options = {}) {
        // Empty text leaves options.bindingsFile as the caller gave it. Otherwise the file must be
        // written before the InputSystem is built from these options.
        if (!bindingsJson.empty())
            options.bindingsFile = writeFile(headless.folder(), "bindings.json", std::string(bindingsJson));
        input = std::make_unique<engine::InputSystem>(headless.world(), std::move(options));
    }
    void step(int frames = 1) { headless.step(frames); }

    // Declared before input, so the input system is destroyed while the world it was given still
    // exists.
    testing_support::HeadlessWorld headless;
    std::unique_ptr<engine::InputSystem> input;
};

// SDL's event queue and game controllers without a window, as the tests' SDL runs headless.
class SdlEvents {
public:
    SdlEvents() {
        // Asks SDL to deliver joystick events even when no window has focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ok_ = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
        EXPECT_TRUE(ok_) << SDL_GetError();
    }
    ~SdlEvents() { SDL_Quit(); }
    // A copy would call SDL_Quit a second time, under whoever still uses SDL.
    SdlEvents(const SdlEvents&) = delete;

private:
    bool ok_ = false;
};

// SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative number
// on error. A failed ASSERT leaves only this helper; the calling test runs on.
inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void pushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    push(e);
}

inline void pushMouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

// Position and relative motion are independent arguments, so the caller keeps them consistent.
// `buttons` is a mask of what is held during the motion, such as SDL_BUTTON_LMASK.
inline void pushMouseMotion(int x, int y, int dx, int dy, Uint32 buttons = 0, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    push(e);
}

// Coordinates are fractions of the window, from 0 to 1. The event's own dx and dy are not filled
// in, so a pointer's delta has to come from successive positions.
inline void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    push(e);
}

// A game controller SDL maps like any other: buttons and axes in SDL's game-controller order.
class VirtualGamepad {
public:
    VirtualGamepad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each axis: with 6 axes, (1 << 6) - 1 is 63, the six lowest bits.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        // Triggers span the full axis range; its bottom is "released".
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    }
    ~VirtualGamepad() {
        if (joystick_) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
    }
    VirtualGamepad(const VirtualGamepad&) = delete;

    // SDL stores the value and applies it at its next joystick update. Two changes before one
    // update therefore leave just the last, unlike queued key events, which both arrive.
    void setAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void setButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace input_testing
