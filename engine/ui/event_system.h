#pragma once

namespace engine {

class Object;

// Game code's view of the UI's pointer state (the current UI system's).
struct EventSystem {
    // The control last pressed (set on pointer down, kept after the click); null after a press on nothing.
    static Object* currentSelectedObject();
    static void setSelectedGameObject(Object* object);
    // Whether a pointer (any, for -1) is over a UI raycast target: touches there are not for the game.
    static bool isPointerOverGameObject(int pointerId = -1);
};

}  // namespace engine
