#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A texture the app's resolver hands out for a sprite path: an id the GL
// backend can bind (a texture name as an integer) and its size in pixels.
// A zero id means "no texture": the graphic draws its colour only.
struct UiTexture {
    std::uintptr_t id = 0;
    int width = 0;
    int height = 0;
    bool bottomRowFirst = false;  // uploaded as the renderer's textures are, upside down for the UI
    explicit operator bool() const { return id != 0; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

struct TextRequest {
    std::string_view text;
    UiRect screenRect;
    float pixelSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Best fit shrinks (or grows) the size within these bounds until the text fits the rectangle.
    bool bestFit = false;
    float minPixelSize = 10;
    float maxPixelSize = 40;
    float lineSpacing = 1;
    Color color = Color::white();
};

// What a graphic draws with. Geometry is in screen pixels; the UI system's
// implementation writes Dear ImGui draw lists and keeps a record of them.
class UiPainter {
public:
    // A triangle fan over `rect`: points are fractions of the rectangle with y up
    // (0,0 the bottom left), and the texture is mapped the same way.
    virtual void fan(const UiRect& rect, std::span<const Vector2> unitPoints, Color color, UiTexture texture) = 0;
    virtual void text(const TextRequest& request) = 0;
    // The resolver's texture for a sprite path (cached per path).
    virtual UiTexture texture(std::string_view path) = 0;

protected:
    ~UiPainter() = default;
};

}  // namespace engine
