#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kBaselineDpi = 160.0f;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::scale() const {
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case CanvasScaleMode::ConstantPhysicalSize:
            return Screen::dpi() / kBaselineDpi;
        case CanvasScaleMode::ScaleWithScreenSize:
            break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Interpolating the logarithms keeps a 2x wider and 2x taller screen symmetric around 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = mathf::clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    const float s = scale();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Canvas::ScreenMapping Canvas::mapping() const { return {scale(), static_cast<float>(Screen::height())}; }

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
