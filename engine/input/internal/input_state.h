#pragma once
// The process-wide named state that Input's static functions read, and the
// requests they queue for the input system's next frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine::detail {

struct NamedButton {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct NamedAxis {
    float value = 0;
    float raw = 0;
};

// A pointer change as a device or a test reports it, applied at the next frame.
struct PointerEvent {
    int id = 0;
    Vector2 position;
    PointerPhase phase = PointerPhase::Began;
};

struct InputState {
    // This frame's values, by name.
    std::map<std::string, NamedButton, std::less<>> buttons;
    std::map<std::string, NamedAxis, std::less<>> axes;
    std::vector<Pointer> pointers;
    PointerSummary pointerSummary;

    // Set between frames, taken in by the next one.
    std::map<std::string, bool, std::less<>> virtualButtons;
    std::map<std::string, float, std::less<>> virtualAxes;
    std::vector<PointerEvent> injectedPointers;

    bool pointerLocked = false;
    bool gamepadActive = false;
    bool touched = false;  // a finger has touched the screen (a phone counts as touched from the start)
    bool quitRequested = false;
    bool replayFinished = false;
};

InputState& inputState();
// Back to a fresh process: no names, no pointers, nothing requested.
void resetInputState();

}  // namespace engine::detail
