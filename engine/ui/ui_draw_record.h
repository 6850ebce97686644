#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Object;

// What one frame's draw lists hold, kept for tests and tools. Positions are screen pixels.
struct DrawnGraphic {
    const Object* object = nullptr;
    int drawList = 0;  // one list per canvas, in drawing order
    int firstVertex = 0;
    int vertexCount = 0;
    std::uintptr_t texture = 0;  // 0: the font atlas (plain colour and text)
};

struct DrawnLine {
    std::string text;
    UiRect rect;  // the line's box as laid out: width measured, height one line
};

struct DrawnText {
    const Object* object = nullptr;
    std::string text;
    UiRect rect;          // the text's own rectangle
    float pixelSize = 0;  // after best fit
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::vector<DrawnLine> lines;
};

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

}  // namespace engine
