/*
 * Drains SDL's event queue and sorts each event into device state, pointer changes or flags such
 * as quit and gamepad use, then hands it to the listeners. Fingers and the left mouse button reach
 * the tracker as pointers in drawable pixels, while mouse buttons are also kept as plain device
 * buttons. Controller presses and strong stick moves raise gamepadActive; keys, mouse and touch
 * lower it. The pump also owns the open controllers and the relative mouse mode.
 */
#include "engine/input/internal/sdl_pump.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

#include "engine/core/screen.h"

namespace engine::detail {
namespace {

// Where the mouse pointer lives among the platform's touch devices.
const PointerTracker::DeviceKey kMouseKey{SDL_MOUSE_TOUCHID, 0};

// A stick resting off-centre must not take the on-screen controls away.
constexpr float kGamepadUseThreshold = 0.5f;

// The negative side reaches one step further than the positive: 32767 gives 1, but -32768 gives
// about -1.00003, which the clamp brings back to -1.
float normalisedAxis(Sint16 value) { return std::fmax(-1.0f, static_cast<float>(value) / 32767.0f); }

// Mouse coordinates are in window points; pointers are in drawable pixels.
Vector2 mousePixels(Uint32 windowId, int x, int y) {
    // Stays 1:1 when the window is gone or has no size, which also avoids dividing by zero. An
    // 800x600 window with 1600x1200 pixels has scale 2, so a click at (100, 50) becomes (200,
    // 100).
    Vector2 scale{1, 1};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        if (w > 0 && h > 0) scale = {static_cast<float>(pw) / w, static_cast<float>(ph) / h};
    }
    return {x * scale.x, y * scale.y};
}

PointerPhase fingerPhase(Uint32 type) {
    return type == SDL_FINGERDOWN ? PointerPhase::Began
           : type == SDL_FINGERUP ? PointerPhase::Ended
                                  : PointerPhase::Moved;
}

}  // namespace

// SDL_WasInit returns the subset of the asked subsystems that is up, so either one is enough.
bool SdlPump::available() { return SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0; }

bool SdlPump::touchScreenPlatform() {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

void SdlPump::pump(DeviceState& devices, PointerTracker& pointers, InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event, devices, pointers, state);
        // Listeners run after handle, so the state they see already includes this event.
        for (const Listener& listener : listeners_) listener(event);
    }
}

void SdlPump::handle(const SDL_Event& e, DeviceState& devices, PointerTracker& pointers, InputState& state) {
    switch (e.type) {
        case SDL_QUIT:
            state.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) state.quitRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Both calls are needed, since the left mouse button is tracked as a device button
                // and as a pointer.
                devices.releaseAll();
                pointers.clear();
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
                    // Asks for the pixel size because the event itself carries the size in window
                    // points.
                    int w = 0, h = 0;
                    SDL_GetWindowSizeInPixels(window, &w, &h);
                    Screen::setSize(w, h);
                }
            break;
        case SDL_KEYDOWN:
            // A repeat is no fresh press: after releaseAll, a key still physically down would
            // otherwise become held again.
            if (e.key.repeat) break;
            devices.keys[e.key.keysym.scancode].press();
            state.gamepadActive = false;
            break;
        case SDL_KEYUP:
            devices.keys[e.key.keysym.scancode].release();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch already counted as a finger; the mouse SDL makes of it must not count again.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button >= devices.mouseButtons.size()) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The check above limits the index to 0 to 7, the size of the array; SDL counts
            // buttons from 1 for the left.
            ButtonTrack& button = devices.mouseButtons[e.button.button];
            down ? button.press() : button.release();
            state.gamepadActive = false;
            // A locked pointer aims; it points at nothing on screen.
            if (e.button.button == SDL_BUTTON_LEFT && (!down || !state.pointerLocked))
                pointers.deviceEvent(kMouseKey, mousePixels(e.button.windowID, e.button.x, e.button.y),
                                     down ? PointerPhase::Began : PointerPhase::Ended);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Summed, as several motion events can arrive within one frame.
            devices.mouseMotion += Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            if (e.motion.xrel || e.motion.yrel) state.gamepadActive = false;
            // The mouse is a pointer only while its left button is down; plain hovering moves
            // none.
            if (e.motion.state & SDL_BUTTON_LMASK)
                pointers.deviceEvent(kMouseKey, mousePixels(e.motion.windowID, e.motion.x, e.motion.y),
                                     PointerPhase::Moved);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign, so -1 while flipped counts as +1, keeping
            // up positive.
            devices.wheel += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            state.gamepadActive = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL's touch made from the mouse: the mouse already is a pointer.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window: x 0.5 on a screen 1080 wide
            // becomes 540.
            pointers.deviceEvent(
                {e.tfinger.touchId, e.tfinger.fingerId},
                {e.tfinger.x * static_cast<float>(Screen::width()), e.tfinger.y * static_cast<float>(Screen::height())},
                fingerPhase(e.type));
            state.gamepadActive = false;
            state.touched = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while the removal and input events carry the
            // instance id, so the id has to be asked from the opened controller.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (controllers_.contains(id)) {
                    SDL_GameControllerClose(c);  // already open: drop the extra reference
                    break;
                }
                // The deleter closes the controller when its map entry goes, on removal or with
                // the pump itself.
                controllers_[id] = std::shared_ptr<void>(
                    c, [](void* p) { SDL_GameControllerClose(static_cast<SDL_GameController*>(p)); });
                // Creates the pad at rest; button and axis events are ignored for an id without
                // this entry.
                devices.gamepads[id];
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers_.erase(e.cdevice.which);
            devices.gamepads.erase(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Uses find, since indexing would create a pad for a controller that was never opened.
            auto pad = devices.gamepads.find(e.cbutton.which);
            if (pad == devices.gamepads.end() || e.cbutton.button >= GamepadState::kButtons) break;
            ButtonTrack& button = pad->second.buttons[e.cbutton.button];
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                button.press();
                state.gamepadActive = true;
            } else {
                button.release();
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = devices.gamepads.find(e.caxis.which);
            if (pad == devices.gamepads.end() || e.caxis.axis >= GamepadState::kAxes) break;
            float v = normalisedAxis(e.caxis.value);
            pad->second.axes[e.caxis.axis] = v;
            // Raw 16384 just passes the threshold and 16383 does not. Falling back below it leaves
            // the flag up until another device is used.
            if (std::fabs(v) > kGamepadUseThreshold) state.gamepadActive = true;
            break;
        }
        default:
            break;
    }
}

void SdlPump::applyPointerLock(bool locked) {
    if (locked == relativeMode_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Remembered only on success, so a refused change is tried again on the next call.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0) relativeMode_ = locked;
}

}  // namespace engine::detail
