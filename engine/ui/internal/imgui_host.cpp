/*
 * Runs an ImGui context for its host over a font atlas shared by the process, and draws the game's
 * own lists together with ImGui's windows through the OpenGL3 backend. A frame is newFrame(), then
 * the filling of the lists, then finishFrame(). Methods that rely on ImGui's current context
 * select their own first, because other hosts may have selected theirs. Without GL the ImGui frame
 * still runs, but nothing is drawn.
 */
#include "engine/ui/internal/imgui_host.h"

#include <epoxy/gl.h>

#include <array>
#include <cfloat>
#include <filesystem>

#include <backends/imgui_impl_opengl3.h>

#include "engine/log/log.h"

namespace engine::ui_detail {

namespace {

// Must stay in ascending order: font() takes the first size that is large enough.
constexpr std::array<float, 3> kBakedSizes = {16, 32, 64};
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Baking the fonts is the slow part of starting ImGui, and the glyphs never change: one atlas for the process.
struct SharedFonts {
    ImFontAtlas atlas;
    ImFont* fonts[2][kBakedSizes.size()] = {};

    SharedFonts() {
        for (int style = 0; style < 2; ++style) {
            const bool present = std::filesystem::exists(kFontFiles[style]);
            if (!present) log::warning("ui: font ", kFontFiles[style], " is missing; using ImGui's built-in font");
            for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
                ImFontConfig config;
                config.SizePixels = kBakedSizes[i];
                fonts[style][i] = present ? atlas.AddFontFromFileTTF(kFontFiles[style], kBakedSizes[i], &config)
                                          : atlas.AddFontDefault(&config);
            }
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the atlas, so glyph metrics and the white pixel are ready
        // even when GL is never started. The atlas keeps ownership of the pixels.
        atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    }
};

SharedFonts& sharedFonts() {
    static SharedFonts* fonts = new SharedFonts();  // outlives every context, including at exit
    return *fonts;
}

// Asks the current GL context which kind it is, so one must be current when newFrame() starts the
// backend.
const char* glslVersion() { return epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es"; }

}  // namespace

// A context given an atlas does not own it, so destroying this context leaves the fonts to the
// other hosts.
ImGuiHost::ImGuiHost(bool drawWithGl) : context_(ImGui::CreateContext(&sharedFonts().atlas)), gl_(drawWithGl) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

ImGuiHost::~ImGuiHost() {
    ImGui::SetCurrentContext(context_);
    // The backend keeps its data in the context, so it shuts down while that context is current
    // and not yet destroyed.
    if (glReady_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiHost::newFrame(float width, float height, float deltaSeconds, std::span<const Pointer> pointers) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(width, height);
    // ImGui expects time to move forward, so a zero or negative step counts as 1/60 second.
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    if (pointers.empty()) {
        // ImGui reads this position as no mouse at all, so no window stays hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = false;
    } else {
        io.MousePos = ImVec2(pointers[0].position.x, pointers[0].position.y);
        io.MouseDown[0] = pointers[0].phase != PointerPhase::Ended;
    }
    if (gl_) {
        // If the start fails, glReady_ stays false and the next frame tries again.
        if (!glReady_) glReady_ = ImGui_ImplOpenGL3_Init(glslVersion());
        if (glReady_) ImGui_ImplOpenGL3_NewFrame();  // makes the font texture on the first frame
    }
    ImGui::NewFrame();
}

void ImGuiHost::finishFrame(std::span<ImDrawList* const> ours) {
    ImGui::SetCurrentContext(context_);
    // Called even without GL, as it closes the frame that newFrame() opened.
    ImGui::Render();
    if (!glReady_) return;
    const ImDrawData* imgui = ImGui::GetDrawData();
    // Later lists draw on top, so the game's come first and ImGui's windows after them.
    all_.assign(ours.begin(), ours.end());
    if (imgui)
        for (int i = 0; i < imgui->CmdListsCount; ++i) all_.push_back(imgui->CmdLists[i]);
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = all_.data();
    data.CmdListsCount = static_cast<int>(all_.size());
    for (const ImDrawList* list : all_) {
        data.TotalVtxCount += list->VtxBuffer.Size;
        data.TotalIdxCount += list->IdxBuffer.Size;
    }
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImGui::GetIO().DisplaySize;
    // Display units are already framebuffer pixels, so clip rectangles need no scaling.
    data.FramebufferScale = ImVec2(1, 1);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

const ImDrawListSharedData* ImGuiHost::sharedData() const {
    // The shared data belongs to the current context, so this host's must be selected before the
    // lookup.
    ImGui::SetCurrentContext(context_);
    return ImGui::GetDrawListSharedData();
}

ImTextureID ImGuiHost::fontTexture() const { return sharedFonts().atlas.TexID; }
ImVec2 ImGuiHost::whitePixel() const { return sharedFonts().atlas.TexUvWhitePixel; }

ImFont* ImGuiHost::font(FontStyle style, float pixelSize) const {
    const int s = style == FontStyle::Bold ? 1 : 0;
    // A size of 20 gets the 32 font and exactly 16 gets the 16 font; anything above 64 falls
    // through to the 64 font and is scaled up.
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
        if (pixelSize <= kBakedSizes[i]) return sharedFonts().fonts[s][i];
    return sharedFonts().fonts[s][kBakedSizes.size() - 1];
}

}  // namespace engine::ui_detail
