#pragma once
// What the physical devices reported up to now, in SDL's codes; the SDL pump
// fills it and the mapper reads it.
#include <array>
#include <map>
#include <unordered_map>

#include "engine/input/bindings.h"
#include "engine/math/vector2.h"

namespace engine::detail {

// A key or button that also remembers a press released within the same frame,
// so even the shortest tap is held for one frame.
struct ButtonTrack {
    bool held = false;
    bool downThisFrame = false;
    bool tapped = false;

    void press() {
        if (held) return;
        held = true;
        downThisFrame = true;
    }
    void release() {
        if (!held) return;
        held = false;
        tapped = tapped || downThisFrame;
    }
    void beginFrame() { downThisFrame = tapped = false; }
    bool heldThisFrame() const { return held || tapped; }
};

struct GamepadState {
    static constexpr int kButtons = 32;
    static constexpr int kAxes = 8;
    std::array<ButtonTrack, kButtons> buttons;
    std::array<float, kAxes> axes{};  // sticks -1..1, triggers 0..1
};

struct DeviceState {
    std::unordered_map<int, ButtonTrack> keys;  // by scan code
    std::array<ButtonTrack, 8> mouseButtons;
    std::map<int, GamepadState> gamepads;  // by joystick instance id
    Vector2 mouseMotion;                   // pixels this frame, y downwards
    float wheel = 0;                       // notches this frame, up positive

    void beginFrame();
    // Everything up: the window lost focus and will not hear the releases.
    void releaseAll();
    bool held(const InputSource& source) const;
    // The strongest deflection over every connected gamepad.
    float gamepadAxis(int axis) const;
};

}  // namespace engine::detail
