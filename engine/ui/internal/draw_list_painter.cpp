/*
 * Turns fan and text calls into vertices of one canvas's draw list and records which vertices
 * belong to which object. Calls must nest: beginList(), then beginGraphic(), the drawing and
 * endGraphic() for an object, then endList(). The list pointer is set only between beginList() and
 * endList().
 */
#include "engine/ui/internal/draw_list_painter.h"

namespace engine::ui_detail {

namespace {
ImU32 packed(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

void DrawListPainter::beginList(ImDrawList& list, int index) {
    list_ = &list;
    listIndex_ = index;
    list._ResetForNewFrame();
    // Set after the reset, which restores the list's initial flags. It lets a list with 16-bit
    // indices pass 65,536 vertices by starting a new command with a vertex offset.
    list.Flags = ImDrawListFlags_AllowVtxOffset;
    list.PushClipRectFullScreen();
    list.PushTextureID(host_.fontTexture());
}

void DrawListPainter::endList() {
    list_->PopTextureID();
    list_->PopClipRect();
    list_->_PopUnusedDrawCmd();
    list_ = nullptr;
}

void DrawListPainter::beginGraphic(const Object& object) {
    object_ = &object;
    firstVertex_ = list_->VtxBuffer.Size;
    texture_ = 0;
}

void DrawListPainter::endGraphic() {
    record_.graphics.push_back({object_, listIndex_, firstVertex_, list_->VtxBuffer.Size - firstVertex_, texture_});
}

void DrawListPainter::fan(const UiRect& rect, std::span<const Vector2> points, Color color, UiTexture texture) {
    // Nothing is drawn for a transparent fan, but endGraphic() still records the object, with zero
    // vertices if it drew nothing else.
    if (points.size() < 3 || color.a <= 0) return;
    const ImU32 col = packed(color);
    if (texture) {
        list_->PushTextureID(reinterpret_cast<ImTextureID>(texture.id));
        texture_ = texture.id;
    }
    // Untextured fans sample the font atlas's white pixel, so they can share a draw command with
    // text.
    const ImVec2 white = host_.whitePixel();
    const int n = static_cast<int>(points.size());
    list_->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve(), which may restart the index count at zero when it begins a new
    // vertex offset.
    const auto first = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (const Vector2& p : points) {
        // Unit points have y up; the screen and the texture have it down.
        const ImVec2 pos(rect.x + p.x * rect.width, rect.y + (1 - p.y) * rect.height);
        const ImVec2 uv(p.x, texture.bottomRowFirst ? p.y : 1 - p.y);
        list_->PrimWriteVtx(pos, texture ? uv : white, col);
    }
    // Triangles share the first point: four points give (0, 1, 2) and (0, 2, 3), the six indices
    // reserved above.
    for (int i = 1; i + 1 < n; ++i) {
        list_->PrimWriteIdx(first);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    if (texture) list_->PopTextureID();
}

void DrawListPainter::text(const TextRequest& request) {
    // With best fit the final size is known only after layout, so the font is picked for the
    // largest size allowed.
    const ImFont* font = host_.font(request.style, request.bestFit ? request.maxPixelSize : request.pixelSize);
    layoutText(*font, request, layout_);
    DrawnText& drawn = record_.nextText();
    drawn.object = object_;
    drawn.text.assign(request.text);
    drawn.rect = request.screenRect;
    drawn.pixelSize = layout_.pixelSize;
    drawn.alignment = request.alignment;
    const ImU32 col = packed(request.color);
    drawn.lines.resize(layout_.lines.size());
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        const LineLayout& line = layout_.lines[i];
        drawn.lines[i].text.assign(line.text);
        drawn.lines[i].rect = line.rect;
        // Invisible text and empty lines stay in the record but add no vertices.
        if (request.color.a > 0 && !line.text.empty())
            list_->AddText(font, layout_.pixelSize, ImVec2(line.rect.x, line.rect.y), col, line.text.data(),
                           line.text.data() + line.text.size());
    }
}

}  // namespace engine::ui_detail
