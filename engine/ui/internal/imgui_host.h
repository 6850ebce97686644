#pragma once
// The Dear ImGui side of the UI system: a context sharing one font atlas with
// every other, and the OpenGL3 backend brought up on the first GL frame.
#include <span>
#include <vector>

#include <imgui.h>

#include "engine/input/input.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui_detail {

class ImGuiHost {
public:
    explicit ImGuiHost(bool drawWithGl);
    ImGuiHost(const ImGuiHost&) = delete;
    ~ImGuiHost();

    // Starts an ImGui frame over the screen; the mouse follows the first pointer so developer windows work.
    void newFrame(float width, float height, float deltaSeconds, std::span<const Pointer> pointers);
    // Ends the frame and, with GL on, draws `ours` (in order) and then ImGui's own windows on top.
    void finishFrame(std::span<ImDrawList* const> ours);

    const ImDrawListSharedData* sharedData() const;
    ImTextureID fontTexture() const;
    ImVec2 whitePixel() const;
    // The baked font closest above `pixelSize` (it is scaled to the size when drawn).
    ImFont* font(FontStyle style, float pixelSize) const;

private:
    ImGuiContext* context_;
    bool gl_;
    bool glReady_ = false;
    std::vector<ImDrawList*> all_;
};

}  // namespace engine::ui_detail
