/*
 * Turns each frame's pointers into enter, exit, down, up, click and drag calls on the objects
 * under them. process() keeps a state per pointer id and runs hover first, then press or move,
 * then release. An event goes to the hit object or the nearest active ancestor with a handler for
 * it. Targets picked at the press keep receiving the drag and the release, wherever the pointer
 * has moved since.
 */
#include "engine/ui/internal/pointer_router.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine::ui_detail {

namespace {

// In density-independent pixels, so it is 10 pixels at 160 dpi and 20 at 320 dpi.
constexpr float kDragThresholdDp = 10;

template <class Handler>
bool hasHandler(const Object& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The hit object or its nearest ancestor that handles the event.
template <class Handler>
Object* handlerFor(Object* hit) {
    // An object that is inactive or lacks the handler is passed over, and the search goes on with
    // its parent.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->object().activeInHierarchy() && hasHandler<Handler>(t->object())) return &t->object();
    return nullptr;
}

// Every handler on the object; collected first, as a handler may add or switch off components.
template <class Handler, class Fn>
void send(Object* target, Fn fn) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    // Checked again just before the call, because an earlier handler may have removed or disabled
    // this component.
    for (const Ref<Component>& c : handlers)
        if (Component* live = c.get(); live && live->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(live));
}

}  // namespace

void PointerRouter::process(std::span<const Pointer> pointers, const Raycast& raycast) {
    // States still unmarked after the loop below belong to pointers missing from this frame.
    for (auto& [id, s] : states_) s.seen = false;
    for (const Pointer& p : pointers) {
        State& s = states_[p.id];
        s.seen = true;
        Object* hit = raycast(p.position);
        s.over = hit != nullptr;
        // Hover comes before the press, so a new touch sends enter before down.
        hover(s, hit, p);
        if (p.phase == PointerPhase::Began)
            press(s, hit, p);
        else if (s.down)
            move(s, hit, p);
        if (p.phase == PointerPhase::Ended) {
            // Up and click go out before the exit, and erasing the state lets a reused id start
            // afresh.
            release(s, hit, p, true);
            hover(s, nullptr, p);
            states_.erase(p.id);
        }
    }
    // A pointer that vanished without ending (focus lost): its press ends without a click.
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Pointer gone{it->first, it->second.lastPosition, {}, PointerPhase::Ended};
        // With no hit and no click allowed, the pressed control still gets its up and any end of
        // drag, so it is not left held.
        release(it->second, nullptr, gone, false);
        hover(it->second, nullptr, gone);
        it = states_.erase(it);
    }
}

// Ends all presses and hovers without clicks, as for vanished pointers; the selection is kept.
void PointerRouter::cancelAll() {
    for (auto& [id, s] : states_) {
        Pointer gone{id, s.lastPosition, {}, PointerPhase::Ended};
        release(s, nullptr, gone, false);
        hover(s, nullptr, gone);
    }
    states_.clear();
}

bool PointerRouter::isOver(int pointerId) const {
    // A negative id matches any pointer. What counts is that the raycast hit something, even an
    // object without handlers.
    for (const auto& [id, s] : states_)
        if ((pointerId < 0 || id == pointerId) && s.over) return true;
    return false;
}

namespace {
PointerEventData eventFor(const Pointer& p, Object* hit, Object* pressed, Vector2 pressPosition, bool dragging) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    e.pressPosition = pressPosition;
    e.hit = hit;
    e.pressed = pressed;
    e.dragging = dragging;
    return e;
}
}  // namespace

void PointerRouter::hover(State& s, Object* hit, const Pointer& p) {
    Object* target = handlerFor<PointerEnterHandler>(hit);
    Object* old = s.hovered.get();
    // Moving between children of one handling object resolves to the same target, so it sends
    // neither exit nor enter.
    if (target == old) return;
    const PointerEventData e = eventFor(p, hit, s.pressed.get(), s.pressPosition, s.dragging);
    send<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.onPointerExit(e); });
    s.hovered = target;
    send<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

void PointerRouter::press(State& s, Object* hit, const Pointer& p) {
    s.down = true;
    s.dragging = false;
    s.pressPosition = s.lastPosition = p.position;
    // The control under the finger becomes the selection before its handlers run, so they can read it.
    selected_ = handlerFor<Selectable>(hit);
    Object* down = handlerFor<PointerDownHandler>(hit);
    s.clickTarget = handlerFor<PointerClickHandler>(hit);
    // An object that handles clicks but not presses still counts as pressed, and gets the
    // pointer-up if it handles that.
    s.pressed = down ? down : s.clickTarget.get();
    s.dragTarget = handlerFor<DragHandler>(hit);
    s.dragWithoutThreshold = false;
    // One handler that declines the threshold lifts it for every drag handler on the object.
    send<DragHandler>(s.dragTarget.get(), [&](DragHandler& h) { s.dragWithoutThreshold |= !h.usesDragThreshold(); });
    const PointerEventData e = eventFor(p, hit, s.pressed.get(), s.pressPosition, false);
    send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void PointerRouter::move(State& s, Object* hit, const Pointer& p) {
    // A pointer held still sends no drag calls.
    if (p.position == s.lastPosition) return;
    s.lastPosition = p.position;
    Object* target = s.dragTarget.get();
    if (!target) return;
    const PointerEventData e = eventFor(p, hit, s.pressed.get(), s.pressPosition, true);
    if (!s.dragging) {
        // Measured from the press and not from the last frame, so slow movement adds up: at 160
        // dpi, five steps of 2 pixels in one direction start a drag.
        const bool far = Vector2::distance(p.position, s.pressPosition) >= Canvas::dpToPixels(kDragThresholdDp);
        if (!s.dragWithoutThreshold && !far) return;
        s.dragging = true;
        send<DragHandler>(target, [&](DragHandler& h) { h.onBeginDrag(e); });
    }
    // The frame that begins a drag also sends its first onDrag, with the same event.
    send<DragHandler>(target, [&](DragHandler& h) { h.onDrag(e); });
}

void PointerRouter::release(State& s, Object* hit, const Pointer& p, bool canClick) {
    if (!s.down) return;
    // Cleared before the handlers run, so a second release of this press returns at once.
    s.down = false;
    const PointerEventData e = eventFor(p, hit, s.pressed.get(), s.pressPosition, s.dragging);
    send<PointerUpHandler>(s.pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
    Object* click = s.clickTarget.get();
    // The click needs the release to resolve to the object chosen at the press, not to the same
    // child: pressing a button's label and releasing on its icon clicks. Having dragged in between
    // does not prevent it.
    if (canClick && click && handlerFor<PointerClickHandler>(hit) == click)
        send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    // The end of the drag comes after up and click, and their event still reports the drag.
    if (s.dragging) send<DragHandler>(s.dragTarget.get(), [&](DragHandler& h) { h.onEndDrag(e); });
    s.dragging = false;
    s.pressed = nullptr;
    s.clickTarget = nullptr;
    s.dragTarget = nullptr;
}

}  // namespace engine::ui_detail
