#pragma once
// Breaks a label into lines inside its rectangle and places them by alignment.
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/ui_painter.h"

namespace engine::ui_detail {

struct LineLayout {
    std::string_view text;
    UiRect rect;
};

struct TextLayout {
    float pixelSize = 0;
    std::vector<LineLayout> lines;
};

// `lines` is reused between calls to keep a frame free of allocations.
void layoutText(const ImFont& font, const TextRequest& request, TextLayout& out);

}  // namespace engine::ui_detail
