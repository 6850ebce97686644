#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Something a canvas draws: it paints its object's rectangle and, as a raycast
// target, stops pointers there.
class Graphic : public Component {
public:
    static void describe(TypeBuilder<Graphic>& t);

    Color color = Color::white();
    bool raycastTarget = true;

    // The colour after a selectable's tint and any fade.
    Color drawColor() const;
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // 0 hides the graphic without disabling it (a toggle's checkmark).
    void setFade(float alpha) { fade_ = alpha; }
    float fade() const { return fade_; }

    // `screenRect` is this object's rectangle in pixels; `scale` is pixels per canvas unit.
    virtual void draw(UiPainter& painter, const UiRect& screenRect, float scale) = 0;

private:
    Color tint_ = Color::white();
    float fade_ = 1;
};

}  // namespace engine
