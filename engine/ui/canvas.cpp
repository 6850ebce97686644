/*
 * Converts between canvas units and screen pixels. A screen canvas takes its scale from one of
 * three modes, while a world canvas is projected through the main camera as a flat card. Both end
 * in mapping(), which the point and rectangle conversions share. While enabled, a canvas is
 * registered with the current UiSystem, if there is one.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// The density at which one dp is one pixel; at 320 dpi, 10 dp are 20 pixels.
constexpr float kBaselineDpi = 160.0f;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("worldScale", &Canvas::worldScale);
}

namespace {

// The defaults serve a canvas whose object has no RectTransform.
struct Card {
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

Card cardOf(const Canvas& c) {
    const RectTransform* rt = c.object().getComponent<RectTransform>();
    return rt ? Card{rt->sizeDelta, rt->pivot} : Card{};
}

// The card faces the camera, so all of it lies at one depth and projects to an
// upright rectangle: a scale about the projected pivot.
Canvas::ScreenMapping worldMapping(const Canvas& c) {
    const Camera* camera = Camera::main();
    const Vector3 at = c.transform().position();
    const float depth = camera ? camera->worldToCameraMatrix().multiplyPoint3x4(at).z : 0;
    // Without a camera, or at or before the near plane, there is no usable projection. Returning
    // here also keeps the division by depth below away from points at or behind the camera.
    if (!camera || depth <= camera->nearClipPlane()) return {1, {}, false, depth};
    const float tanHalf = std::tan(camera->fieldOfView() * mathf::deg2Rad * 0.5f);
    // The view is 2 * depth * tanHalf metres high at this depth: with a 90 degree field of view,
    // depth 2 and 720 pixels, that is 4 m, or 180 pixels per metre.
    const float pixelsPerMetre = camera->pixelHeight() / (2 * depth * tanHalf);
    const float scale = c.worldScale * pixelsPerMetre;
    const Vector3 pivot = camera->worldToScreenPoint(at);
    const Card card = cardOf(c);
    // Flips the pivot's height to count from the top of the screen. For a 200x100 card with a
    // centred pivot at (640, 360), scale 2 and a 720 pixel high screen, the offset is (640 - 200,
    // 360 + 100) = (440, 460).
    const float top = static_cast<float>(Screen::height()) - pivot.y;
    return {
        scale, {pivot.x - card.pivot.x * card.size.x * scale, top + card.pivot.y * card.size.y * scale}, true, depth};
}

}  // namespace

float Canvas::scale() const {
    if (worldSpace()) return mapping().scale;
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case CanvasScaleMode::ConstantPhysicalSize:
            return Screen::dpi() / kBaselineDpi;
        case CanvasScaleMode::ScaleWithScreenSize:
            break;
    }
    // A zero or negative reference would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Interpolating the logarithms keeps a 2x wider and 2x taller screen symmetric around 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = mathf::clamp01(matchWidthOrHeight);
    // Match 0 follows the width alone and 1 the height alone. Twice the reference width at the
    // same height with match 0.5 gives logs 1 and 0, so 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// In canvas units: a screen 1920 pixels wide at scale 1.5 is 1280 wide. A world canvas has its
// card's size whatever its distance.
Vector2 Canvas::size() const {
    if (worldSpace()) return cardOf(*this).size;
    const float s = scale();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

// scale() calls this for world canvases and this calls scale() for screen ones; the worldSpace()
// test in both is what stops them from recursing.
Canvas::ScreenMapping Canvas::mapping() const {
    if (worldSpace()) return worldMapping(*this);
    return {scale(), {0, static_cast<float>(Screen::height())}};
}

Vector2 Canvas::screenToCanvas(Vector2 p) const { return mapping().toCanvas(p); }
Vector2 Canvas::canvasToScreen(Vector2 p) const { return mapping().toScreen(p); }
UiRect Canvas::canvasToScreen(const UiRect& r) const { return mapping().toScreen(r); }

float Canvas::dpToPixels(float dp) { return dp * Screen::dpi() / kBaselineDpi; }
float Canvas::pixelsToDp(float pixels) { return pixels * kBaselineDpi / Screen::dpi(); }

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::current()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::current()) ui->removeCanvas(*this);
}

}  // namespace engine
