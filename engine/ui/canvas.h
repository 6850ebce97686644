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

// Where a canvas shows: over the screen, or on a camera-facing card in the world
// (an enemy's health bar) drawn over the 3D view through the main camera.
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr EnumEntry entries[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
};

// The root of a piece of UI. Its children lay themselves out in canvas units
// (origin bottom left, y up); every conversion to and from screen pixels goes
// through the canvas. An overlay covers the screen. A world-space canvas is a
// card of its RectTransform's size (100 x 100 units without one) centred on its
// pivot at the object's position, `worldScale` metres per unit, always facing the
// main camera: it keeps its size in the world, and hides behind the camera. It
// takes no pointers, and draws under every overlay, far cards under near ones.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& t);

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws above and receives pointers first
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float scaleFactor = 1;            // for ConstantPixelSize
    float worldScale = 0.01f;         // WorldSpace: metres per canvas unit

    // The canvas-to-screen conversion for this frame's screen (and camera), worked out once for many rects.
    struct ScreenMapping {
        float scale;          // screen pixels per canvas unit
        Vector2 origin;       // where the canvas's (0, 0) is on the screen, in pixels from the top left
        bool visible = true;  // false: a world card behind the main camera, or no main camera
        float depth = 0;      // a world card's distance along the camera's view
        Vector2 toScreen(Vector2 p) const { return {origin.x + p.x * scale, origin.y - p.y * scale}; }
        Vector2 toCanvas(Vector2 p) const { return {(p.x - origin.x) / scale, (origin.y - p.y) / scale}; }
        UiRect toScreen(const UiRect& r) const {
            return {origin.x + r.x * scale, origin.y - (r.y + r.height) * scale, r.width * scale, r.height * scale};
        }
    };
    ScreenMapping mapping() const;
    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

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
