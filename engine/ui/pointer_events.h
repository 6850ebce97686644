#pragma once
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Object;

// What a UI pointer handler learns about the pointer. Positions are screen pixels, top-left origin.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Object* hit = nullptr;      // the object of the top-most raycast target under the pointer
    Object* pressed = nullptr;  // the object that received the down, while the pointer is held
    bool dragging = false;
};

// A component implements the interfaces of the events it wants. Each event goes
// to the nearest object, from the hit object up through its parents, that has
// an enabled component implementing that event's interface; every such
// component on that object receives it.
class PointerEnterHandler {
public:
    virtual void onPointerEnter(const PointerEventData& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void onPointerExit(const PointerEventData& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void onPointerDown(const PointerEventData& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    // Goes to the object that got the down, wherever the pointer is released.
    virtual void onPointerUp(const PointerEventData& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    // Released over the same object that got the down.
    virtual void onPointerClick(const PointerEventData& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

class DragHandler {
public:
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData& event) = 0;
    virtual void onEndDrag(const PointerEventData&) {}
    // Scroll views wait for a deliberate movement; sliders follow the finger at once.
    virtual bool usesDragThreshold() const { return true; }

protected:
    ~DragHandler() = default;
};

}  // namespace engine
