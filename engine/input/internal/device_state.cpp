/*
 * Keeps the device state between frames and answers the mapper's questions about it. Each frame
 * starts with beginFrame, after which events update the tracks and held and gamepadAxis are asked.
 */
#include "engine/input/internal/device_state.h"

#include <cmath>

namespace engine::detail {

// Clears only what belongs to one frame; held buttons and stick positions carry over.
void DeviceState::beginFrame() {
    for (auto& [code, key] : keys) key.beginFrame();
    for (auto& button : mouseButtons) button.beginFrame();
    for (auto& [id, pad] : gamepads)
        for (auto& button : pad.buttons) button.beginFrame();
    mouseMotion = {};
    wheel = 0;
}

// Uses release, so a press from this same frame still counts as a tap.
void DeviceState::releaseAll() {
    for (auto& [code, key] : keys) key.release();
    for (auto& button : mouseButtons) button.release();
    for (auto& [id, pad] : gamepads)
        for (auto& button : pad.buttons) button.release();
}

bool DeviceState::held(const InputSource& source) const {
    switch (source.device) {
        case InputSource::Device::Key: {
            auto it = keys.find(source.code);
            return it != keys.end() && it->second.heldThisFrame();
        }
        case InputSource::Device::MouseButton:
            // The range check comes first because a code outside the array must read as not held.
            return source.code >= 0 && source.code < static_cast<int>(mouseButtons.size()) &&
                   mouseButtons[source.code].heldThisFrame();
        case InputSource::Device::GamepadButton:
            if (source.code < 0 || source.code >= GamepadState::kButtons) return false;
            for (const auto& [id, pad] : gamepads)
                if (pad.buttons[source.code].heldThisFrame()) return true;
            return false;
    }
    return false;
}

float DeviceState::gamepadAxis(int axis) const {
    float best = 0;
    if (axis < 0 || axis >= GamepadState::kAxes) return best;
    // Compares sizes but keeps the sign: pads at 0.5 and -0.8 give -0.8. With no gamepad the
    // result is 0.
    for (const auto& [id, pad] : gamepads)
        if (std::fabs(pad.axes[axis]) > std::fabs(best)) best = pad.axes[axis];
    return best;
}

}  // namespace engine::detail
