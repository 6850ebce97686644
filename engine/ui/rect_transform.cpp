/*
 * Computes where an element lies from its anchors, pivot, offset and size. Nothing is cached: a
 * query finds the root canvas, recurses up to it, and applies layoutIn at the objects with a
 * RectTransform on the way back down, so changed fields count at once.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The rectangle of the object at `t`, in the units of the canvas that roots it.
UiRect rectOf(const Transform& t, const Canvas* root) {
    const Object& o = t.object();
    if (root && o.getComponent<Canvas>() == root) return root->rect();
    const UiRect parent = t.parent()
                              ? rectOf(*t.parent(), root)
                              : UiRect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const RectTransform* rt = o.getComponent<RectTransform>();
    return rt ? rt->layoutIn(parent) : parent;
}

}  // namespace

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// In a parent 200 wide at x 0, anchors and pivot at 0.5 with a sizeDelta of 100 put the pivot at
// 100 and the left edge at 100 - 100 * 0.5 = 50. Anchors 0 and 1 with a sizeDelta of -20 give a
// width of 180 from x 10, a margin of 10 on both sides.
UiRect RectTransform::layoutIn(const UiRect& parent) const {
    const Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                          lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas found, so the topmost one wins over nested ones.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->object().getComponent<Canvas>()) root = c;
    return root;
}

UiRect RectTransform::canvasRect() const { return rectOf(transform(), canvas()); }

UiRect RectTransform::screenRect() const {
    const Canvas* root = canvas();
    const UiRect r = canvasRect();
    if (root) return root->canvasToScreen(r);
    // Without a canvas, units are pixels with y up from the bottom of the screen.
    return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

}  // namespace engine
