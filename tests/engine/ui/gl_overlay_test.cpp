// The UI drawn for real: an offscreen GL window (Mesa's software renderer), a
// frame rendered, and the pixels read back where a person would look.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_world.h"

namespace ui_test {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Owns a hidden window and its GL context for one test. A failure in any step leaves the context
// null and is reported through ready() instead of failing the construction. The handles are raw,
// so the object must not be copied.
class GlWindow {
public:
    GlWindow() {
        if (SDL_VideoInit("offscreen") != 0) return;
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both. Together they ask for a 3.3 core profile.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("ui", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Creating the context also makes it current on this thread, which is why the tests can
        // call GL without any further setup.
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    ~GlWindow() {
        // Reverse order of creation: the context goes before the window it was made for, and the
        // video system last.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_VideoQuit();
    }
    bool ready() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// A red button, a label in white on a black panel, a half-filled green bar and a sprite the
// test's resolver draws as a checker.
constexpr const char* kHud = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 200],
        "sizeDelta": [200, 100]}, {"type": "Image", "color": [1, 0, 0]}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 120]},
        {"type": "Image", "color": [0, 0, 0]}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
            {"type": "Text", "text": "READY", "fontSize": 48, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": [1, 1, 1]}]}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 40]},
        {"type": "Image", "color": [0, 1, 0], "imageType": "Filled", "fillAmount": 0.5}]},
    {"name": "Flag", "components": [{"type": "RectTransform", "anchoredPosition": [400, 200],
        "sizeDelta": [200, 200]}, {"type": "Image", "sprite": "textures/spark.png"}]}]}]})";

// Loads kHud, gives the UI a small texture of its own and reads pixels back. The window is
// declared first so that it is destroyed last, keeping the context alive while the other members
// are torn down.
class GlOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp and the test body is not run, but TearDown still is, so it has to
        // cope with a null ui and a texture of 0.
        if (!window.ready()) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        // No renderer here registers the texture files the sprite's name is checked against.
        engine::registerTextureLoader();
        const std::vector<std::string> errors = hw.loadSceneJson(kHud);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Top left white, top right black: left and right halves differ on screen.
        const std::uint8_t pixels[] = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter wants mipmaps, and with only level 0 uploaded the texture
        // would be incomplete. Nearest sampling also keeps the two halves pure white and pure
        // black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        ui = std::make_unique<engine::UiSystem>(hw.world(), engine::UiSystemOptions{true});
        // Ignores the path, so any sprite name gets the checker. It captures this, so the UI
        // system must not outlive the fixture.
        ui->setTextureResolver([this](std::string_view) { return engine::UiTexture{texture, 2, 2}; });
    }
    void TearDown() override {
        // The UI goes first, while the context is still current and before the texture it was
        // drawing with is deleted.
        ui.reset();
        if (texture) glDeleteTextures(1, &texture);
    }

    // What the renderer leaves behind: a cleared blue frame. Then the world's frame draws the UI over it.
    void renderFrame() {
        glViewport(0, 0, 1280, 720);
        // Nothing in kHud is blue, so a pure blue pixel means that the UI left that spot alone.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        hw.step();
        glFinish();
    }

    // Takes screen coordinates with y down and flips them, because GL counts rows from the bottom:
    // y = 0 reads row 719, and y = 160 reads row 559.
    Rgba pixel(float x, float y) const {
        Rgba p{};
        glReadPixels(static_cast<int>(x), 719 - static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // The name must be one from kHud that has a RectTransform, since neither lookup is checked.
    engine::UiRect rectOf(const char* name) {
        return hw.find(name)->getComponent<engine::RectTransform>()->screenRect();
    }

    GlWindow window;
    testing_support::HeadlessWorld hw;
    std::unique_ptr<engine::UiSystem> ui;
    GLuint texture = 0;
};

TEST_F(GlOverlay, ShapesAndFillsShowWhereTheyWereLaidOut) {
    renderFrame();
    const engine::UiRect button = rectOf("Button");
    EXPECT_EQ(pixel(button.center().x, button.center().y), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(button.x - 5, button.center().y), (Rgba{0, 0, 255, 255})) << "the frame below shows around it";
    const engine::UiRect bar = rectOf("Bar");
    // The 400 pixel bar is filled over its left 200. The samples lie 100 and 300 pixels in, both
    // far from the fill's edge, so smoothing there cannot change an exact colour.
    EXPECT_EQ(pixel(bar.x + bar.width * 0.25f, bar.center().y), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(bar.x + bar.width * 0.75f, bar.center().y), (Rgba{0, 0, 255, 255})) << "past the fill";
}

TEST_F(GlOverlay, SpritesSampleTheAppsTexture) {
    renderFrame();
    const engine::UiRect flag = rectOf("Flag");
    // A quarter and three quarters across are the centres of the two texels. Halfway down is the
    // border between the texture's rows, which does not matter because both rows are alike.
    EXPECT_EQ(pixel(flag.x + flag.width * 0.25f, flag.center().y), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(flag.x + flag.width * 0.75f, flag.center().y), (Rgba{0, 0, 0, 255}));
}

TEST_F(GlOverlay, TheLabelIsInkedInsideItsRect) {
    renderFrame();
    const engine::UiRect panel = rectOf("Panel");
    const engine::UiRect label = rectOf("Label");
    // Four bytes per pixel: 400 x 120 x 4 = 192000 for the whole panel.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(panel.width * panel.height) * 4);
    // GL wants the lower left corner of the area, so the panel's bottom edge is converted from y
    // down: 720 - 300 - 120 = 300.
    glReadPixels(static_cast<int>(panel.x), static_cast<int>(720 - panel.y - panel.height),
                 static_cast<int>(panel.width), static_cast<int>(panel.height), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    int inkInside = 0, inkOutside = 0;
    for (int row = 0; row < static_cast<int>(panel.height); ++row)
        for (int col = 0; col < static_cast<int>(panel.width); ++col) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(panel.width) +
                                             static_cast<std::size_t>(col)) *
                                            4];
            // White text on a black panel makes the red channel a measure of coverage. Smoothed
            // edge pixels less than half covered do not count as ink.
            if (p[0] < 128) continue;
            const engine::Vector2 at{panel.x + static_cast<float>(col), 720 - panel.y - static_cast<float>(row) - 1};
            (label.contains(at) ? inkInside : inkOutside)++;
        }
    // Five bold capitals at 48 px cover a good share of a 300x60 box, and nothing spills onto the panel.
    EXPECT_GT(inkInside, 1500);
    // The panel leaves a black margin around the label, 50 pixels at the sides and 30 above and
    // below, and that margin is where spilled ink would be counted.
    EXPECT_EQ(inkOutside, 0);
}

}  // namespace
}  // namespace ui_test
