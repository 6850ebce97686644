#pragma once
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// How a canvas turns its units into screen pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,     // one unit is `scaleFactor` pixels
    ScaleWithScreenSize,   // a layout made at the reference resolution fills any screen
    ConstantPhysicalSize,  // one unit is one density-independent pixel (1/160 inch)
};

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr EnumEntry entries[] = {
        {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}};
};

// The root of a piece of on-screen UI: a screen-space overlay drawn above the 3D
// view. Its children lay themselves out in canvas units (origin bottom left, y
// up); every conversion to and from screen pixels goes through the canvas, so a
// world-space canvas can later change only these conversions.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;  // higher draws above and receives pointers first
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float scaleFactor = 1;            // for ConstantPixelSize

    // The canvas-to-screen conversion for this frame's screen, worked out once for many rects.
    struct ScreenMapping {
        float scale;  // screen pixels per canvas unit
        float screenHeight;
        Vector2 toScreen(Vector2 p) const { return {p.x * scale, screenHeight - p.y * scale}; }
        Vector2 toCanvas(Vector2 p) const { return {p.x / scale, (screenHeight - p.y) / scale}; }
        UiRect toScreen(const UiRect& r) const {
            return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale, r.height * scale};
        }
    };
    ScreenMapping mapping() const;

    // Screen pixels per canvas unit.
    float scale() const;
    // The canvas's extent in its own units.
    Vector2 size() const;
    UiRect rect() const { return {0, 0, size().x, size().y}; }

    Vector2 screenToCanvas(Vector2 screenPixels) const;
    Vector2 canvasToScreen(Vector2 canvasUnits) const;
    UiRect canvasToScreen(const UiRect& canvasRect) const;

    // Density-independent pixels: 1 dp is one pixel on a 160 dpi screen.
    static float dpToPixels(float dp);
    static float pixelsToDp(float pixels);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
