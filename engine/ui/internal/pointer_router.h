#pragma once
// Turns this frame's pointers into enter, exit, down, up, click and drag events
// on the UI objects under them.
#include <functional>
#include <map>
#include <span>

#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace engine {
class Object;
}

namespace engine::ui_detail {

class PointerRouter {
public:
    using Raycast = std::function<Object*(Vector2 screenPixels)>;

    void process(std::span<const Pointer> pointers, const Raycast& raycast);
    // Ends every tracked press without a click, as when the UI goes away mid-press.
    void cancelAll();

    Object* selected() const { return selected_.get(); }
    void setSelected(Object* object) { selected_ = object; }
    bool isOver(int pointerId) const;
    // No pointer down and none being tracked: a frame without touches has nothing to route.
    bool idle() const { return states_.empty(); }

private:
    struct State {
        Ref<Object> hovered;  // the object that got the enter
        Ref<Object> pressed;  // got the down (or, lacking a down handler, will get the click)
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool down = false;
        bool dragging = false;
        bool dragWithoutThreshold = false;
        bool over = false;
        bool seen = false;
    };

    void hover(State& s, Object* hit, const Pointer& p);
    void press(State& s, Object* hit, const Pointer& p);
    void move(State& s, Object* hit, const Pointer& p);
    void release(State& s, Object* hit, const Pointer& p, bool canClick);

    std::map<int, State> states_;
    Ref<Object> selected_;
};

}  // namespace engine::ui_detail
