#pragma once
// A headless world drawn by the real GL backend into an offscreen window of a
// fixed size, and the frames it shows read back as images.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content_root.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/engine/render/gl_image.h"
#include "tests/support/headless_world.h"

namespace render_test {

inline const std::filesystem::path kOutput = FPS_RENDER_TEST_OUTPUT_DIR;

class GlFixture : public ::testing::Test {
protected:
    // (Re)opens the window, a GLES context on request, with a GL renderer over the world.
    void openWindow(const char* title, int width, int height, bool gles = false) {
        renderer.reset();
        window.reset();
        std::string error;
        window = engine::Window::open({title, width, height, false, false, gles}, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->gles(), gles);
        renderer = std::make_unique<engine::Renderer>(hw.world(), engine::RenderBackend::OpenGL);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        engine::setContentRoot(FPS_SOURCE_CONTENT_DIR);
    }

    // One frame of the world, saved as kOutput/name.png and read back.
    Image shoot(const std::string& name) {
        window->updateScreen();
        hw.step();
        const std::filesystem::path file = kOutput / (name + ".png");
        EXPECT_TRUE(window->screenshot(file));
        window->swap();
        return Image::read(file);
    }

    testing_support::HeadlessWorld hw;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace render_test
