/*
 * Multiplies the graphic's colour by its tint, then scales the alpha alone by the fade.
 */
#include "engine/ui/graphic.h"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::drawColor() const {
    Color c = color * tint_;
    c.a *= fade_;
    return c;
}

}  // namespace engine
