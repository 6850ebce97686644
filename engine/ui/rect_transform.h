#pragma once
#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

// Where a UI element sits inside its parent's rectangle. The anchors are
// fractions of the parent (equal anchors pin a point, different ones stretch);
// sizeDelta is the size beyond the anchored span; anchoredPosition moves the
// pivot away from its anchored spot. All in canvas units, y up.
class RectTransform : public Component {
public:
    static void describe(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // This element's rectangle when its parent's is `parent`.
    UiRect layoutIn(const UiRect& parent) const;

    // Through the parent chain up to the root canvas; the root canvas's own
    // object covers the whole canvas. Outside any canvas the screen stands in.
    UiRect canvasRect() const;
    UiRect screenRect() const;
    // The root canvas above (or on) this object, if any.
    Canvas* canvas() const;

    // Convenience for code that places elements: both anchors at once.
    void setAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
};

}  // namespace engine
