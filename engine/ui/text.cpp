/*
 * Draws a label by packing its fields into a text request for the painter. Sizes are converted
 * here from canvas units to pixels.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
    t.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("lineSpacing", &Text::lineSpacing)
        .operation("SetText", &Text::setText);
}

Text::Text() {
    // These fields come from Graphic, so their label defaults are set here: a dark grey, about 50
    // of 255 per channel, and no raycasts.
    color = Color(0.196f, 0.196f, 0.196f);
    raycastTarget = false;
}

void Text::draw(UiPainter& painter, const UiRect& screenRect, float scale) {
    if (text.empty()) return;
    TextRequest r;
    r.text = text;
    r.screenRect = screenRect;
    // Size 14 at a scale of 2 asks for 28 pixels. The best-fit bounds are scaled alike, while
    // lineSpacing is a factor of the size and stays as it is.
    r.pixelSize = static_cast<float>(fontSize) * scale;
    r.style = fontStyle;
    r.alignment = alignment;
    r.wrap = wrap;
    r.bestFit = bestFit;
    r.minPixelSize = static_cast<float>(minSize) * scale;
    r.maxPixelSize = static_cast<float>(maxSize) * scale;
    r.lineSpacing = lineSpacing;
    r.color = drawColor();
    painter.text(r);
}

}  // namespace engine
