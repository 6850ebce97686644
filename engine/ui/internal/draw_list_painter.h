#pragma once
// Writes graphics into one canvas's ImDrawList and records what went where.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/ui/internal/imgui_host.h"
#include "engine/ui/internal/text_layout.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui_detail {

// Texts keep their strings between frames, so a steady UI records without allocating.
struct DrawRecord {
    std::vector<DrawnGraphic> graphics;
    std::vector<DrawnText> texts;  // the first textCount are this frame's
    std::size_t textCount = 0;

    void clear() {
        graphics.clear();
        textCount = 0;
    }
    DrawnText& nextText() {
        if (textCount == texts.size()) texts.emplace_back();
        return texts[textCount++];
    }
    std::span<const DrawnText> drawnTexts() const { return {texts.data(), textCount}; }
};

class DrawListPainter : public UiPainter {
public:
    using Resolve = std::function<UiTexture(std::string_view)>;
    DrawListPainter(const ImGuiHost& host, DrawRecord& record, Resolve resolve)
        : host_(host), record_(record), resolve_(std::move(resolve)) {}

    // Clears `list` for this frame and draws into it until the next call.
    void beginList(ImDrawList& list, int index);
    void endList();
    void beginGraphic(const Object& object);
    void endGraphic();

    void fan(const UiRect& rect, std::span<const Vector2> unitPoints, Color color, UiTexture texture) override;
    void text(const TextRequest& request) override;
    UiTexture texture(std::string_view path) override { return resolve_ ? resolve_(path) : UiTexture{}; }

private:
    const ImGuiHost& host_;
    DrawRecord& record_;
    Resolve resolve_;
    ImDrawList* list_ = nullptr;
    int listIndex_ = 0;
    const Object* object_ = nullptr;
    int firstVertex_ = 0;
    std::uintptr_t texture_ = 0;
    TextLayout layout_;
};

}  // namespace engine::ui_detail
