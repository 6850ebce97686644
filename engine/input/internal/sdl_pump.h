#pragma once
// The only place that takes events from SDL: devices, fingers, gamepads and
// window close. Other services that need raw events listen through it.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/internal/device_state.h"
#include "engine/input/internal/input_state.h"
#include "engine/input/internal/pointer_tracker.h"

union SDL_Event;

namespace engine::detail {

class SdlPump {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // SDL's video or game-controller subsystem is up, so there are events to take.
    static bool available();
    // The platform is a phone or tablet, whose screen is its controls.
    static bool touchScreenPlatform();

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Takes every queued event into `devices`, `pointers` and `state` (quit, gamepad use).
    void pump(DeviceState& devices, PointerTracker& pointers, InputState& state);
    // Relative mouse mode follows the pointer lock while a window exists.
    void applyPointerLock(bool locked);

private:
    void handle(const SDL_Event& event, DeviceState& devices, PointerTracker& pointers, InputState& state);

    std::vector<Listener> listeners_;
    std::map<int, std::shared_ptr<void>> controllers_;  // open game controllers by joystick instance id
    bool relativeMode_ = false;
};

}  // namespace engine::detail
