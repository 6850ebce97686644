#pragma once
#include <span>
#include <string_view>

#include "engine/math/vector2.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

// One finger, or the mouse's left button on desktop. Positions are window
// pixels with the origin at the top left, as the platform reports them.
struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 delta;  // movement since the previous frame, pixels
    PointerPhase phase = PointerPhase::Began;
};

// What menus ask of "the" pointer without tracking fingers: any pointer went
// down or up this frame, one is held, and how far the oldest pointer of this
// frame (held, or lifting now so a swipe's last stretch counts) moved sideways
// since the last frame, in density-independent units (pixels / (dpi / 160)) so
// a swipe reads the same on every screen.
struct PointerSummary {
    bool down = false;
    bool held = false;
    bool up = false;
    float dragX = 0;
};

// The touch-controls input layer, read by name. A name that nothing binds
// reads as not pressed and 0. Values change only at the start of a frame.
struct Input {
    static bool getButton(std::string_view name);      // held
    static bool getButtonDown(std::string_view name);  // pressed this frame
    static bool getButtonUp(std::string_view name);    // released this frame
    static float getAxis(std::string_view name);       // smoothed
    static float getAxisRaw(std::string_view name);

    static bool pointerLocked();
    static void setPointerLocked(bool locked);

    // Every pointer that is down this frame, plus those that ended this frame.
    static std::span<const Pointer> pointers();

    // On-screen controls (sticks, buttons, touch zones) feed their names here;
    // the value is seen by readers from the next frame on, like a device's.
    static void setVirtualButton(std::string_view name, bool held);
    static void setVirtualAxis(std::string_view name, float value);

    // Tests and replays drive pointers directly, as a finger would.
    static void injectPointer(int id, Vector2 position, PointerPhase phase);

    // The window asked to close (or a replay ran out with quit-at-end).
    static bool quitRequested();

    static PointerSummary pointerSummary();

    // True from the first gamepad input until the next touch, click or key, so
    // on-screen controls can hide while a gamepad is in use.
    static bool gamepadActive();

    // The on-screen controls are wanted: on a phone from the start, on a desktop from the
    // first touch of the screen (a mouse click is no touch), never while a gamepad is in use.
    static bool touchLayoutShown();

    // A replay of recorded input has run out of frames.
    static bool replayFinished();
};

}  // namespace engine
