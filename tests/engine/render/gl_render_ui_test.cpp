// The whole picture a player sees: the lit scene under its turned sky, rising
// smoke, an enemy's health bar floating in the world and a settings panel over
// it all (text, a button, a slider, a toggle, a half-filled bar and sprites),
// drawn offscreen and checked against a reference image and at the pixels that tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/content_root.h"
#include "engine/core/file_read.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/renderer_textures.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/gl_fixture.h"

namespace render_test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
const std::filesystem::path kReference =
    std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "render_ui_test.png";

class GlRenderAndUi : public GlFixture {
protected:
    void SetUp() override {
        engine::setContentRoot(std::filesystem::path(FPS_RENDER_TEST_DIR) / "content");
        // As the app does: the renderer first, so the UI draws over its frame.
        ASSERT_NO_FATAL_FAILURE(openWindow("render and ui test", kWidth, kHeight, gles()));
        engine::QualitySettings::setQualityLevel(4);
        ui = std::make_unique<engine::UiSystem>(hw.world(), engine::UiSystemOptions{true});
        engine::installUiTextureResolver(*ui, *renderer);
        ASSERT_TRUE(hw.loadScene("RenderTest"));
        std::string overlay, problem;
        ASSERT_TRUE(engine::readTextFile(engine::sceneFile("RenderUiOverlay"), overlay, problem)) << problem;
        const auto errors = hw.loadSceneJson(overlay, "RenderUiOverlay");
        ASSERT_TRUE(errors.empty()) << errors.front();
        hw.step(90);  // a second and a half of smoke
    }
    void TearDown() override {
        ui.reset();
        GlFixture::TearDown();
    }

    virtual bool gles() const { return false; }

    // In screen pixels from the top left, as the UI lays out.
    engine::UiRect rectOf(const char* name) {
        return hw.find(name)->getComponent<engine::RectTransform>()->screenRect();
    }
    // The pixel at a fraction of a UI rect (0, 0 its top left).
    static Rgb in(const Image& image, const engine::UiRect& r, float fx, float fy) {
        return image.at(r.x + r.width * fx, static_cast<float>(kHeight) - (r.y + r.height * fy));
    }

    std::unique_ptr<engine::UiSystem> ui;
};

TEST_F(GlRenderAndUi, MatchesTheReferenceImage) {
    shoot("render_ui_test_actual");
    EXPECT_GT(renderer->stats().cameras.at(0).particles, 10);
    if (writeReferenceIfAsked(kOutput / "render_ui_test_actual.png", kReference))
        GTEST_SKIP() << "reference written to " << kReference;
    expectLikeTheReference(kOutput / "render_ui_test_actual.png", kReference);
}

// The shaders, the particle quads and ImGui's drawing keep to GLES 3.0: a phone-like context draws the same frame.
class GlesRenderAndUi : public GlRenderAndUi {
protected:
    bool gles() const override { return true; }
};

TEST_F(GlesRenderAndUi, DrawsTheSameFrame) {
    shoot("render_ui_test_gles");
    expectLikeTheReference(kOutput / "render_ui_test_gles.png", kReference);
}

TEST_F(GlRenderAndUi, ThePanelsTextControlsAndSpritesAreWhereTheyWereLaidOut) {
    const Image image = shoot("render_ui_test_pixels");

    // The title is inked: bright pixels inside its rect, on the dark panel.
    const engine::UiRect title = rectOf("Title");
    int ink = 0;
    for (int y = 0; y < static_cast<int>(title.height); ++y)
        for (int x = 0; x < static_cast<int>(title.width); ++x) {
            const Rgb p = image.at(title.x + static_cast<float>(x),
                                   static_cast<float>(kHeight) - title.y - static_cast<float>(y) - 0.5f);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++ink;
        }
    EXPECT_GT(ink, 150) << "eight bold capitals at 22 px";

    // The bar's fill stops at half; past it the panel shows.
    const engine::UiRect bar = rectOf("Ammo Bar");
    const Rgb filled = in(image, bar, 0.25f, 0.5f), past = in(image, bar, 0.75f, 0.5f);
    EXPECT_GT(filled.g, 180) << filled.r << " " << filled.g << " " << filled.b;
    EXPECT_LT(past.g, 140) << past.r << " " << past.g << " " << past.b;
    EXPECT_GT(in(image, bar, 0.49f, 0.5f).g, 180);
    EXPECT_LT(in(image, bar, 0.52f, 0.5f).g, 140);

    // The slider at three quarters: orange fill, then its grey track.
    const engine::UiRect slider = rectOf("Volume");
    const Rgb fill = in(image, slider, 0.6f, 0.5f), track = in(image, slider, 0.9f, 0.5f);
    EXPECT_GT(fill.r - fill.b, 150) << fill.r << " " << fill.g << " " << fill.b;
    EXPECT_LT(std::abs(track.r - track.b), 30) << track.r << " " << track.g << " " << track.b;

    // The toggle is on: its green mark inside the light box.
    const Rgb mark = in(image, rectOf("Sound Toggle"), 0.5f, 0.5f);
    EXPECT_GT(mark.g - mark.r, 80) << mark.r << " " << mark.g << " " << mark.b;
    EXPECT_GT(in(image, rectOf("Sound Toggle"), 0.08f, 0.5f).r, 200);

    // The button's red face behind its white label.
    const Rgb button = in(image, rectOf("Play Button"), 0.08f, 0.5f);
    EXPECT_GT(button.r - button.g, 100) << button.r << " " << button.g << " " << button.b;

    // Sprites from the renderer's textures, over the panel's plain corner: the round
    // button's bright rim, the knob lit from its upper left (the right way up), and the
    // crosshair's white arms with the panel showing between them.
    const Rgb panel = in(image, rectOf("Panel"), 0.97f, 0.98f);
    const engine::UiRect round = rectOf("Fire Button");
    int rim = 0;
    for (float fx = 0; fx < 0.15f; fx += 0.01f) rim = std::max(rim, in(image, round, fx, 0.5f).r);
    EXPECT_GT(rim, panel.r + 60);
    EXPECT_LE(distance(in(image, round, 0.01f, 0.01f), panel), 8) << "outside the disc";
    const engine::UiRect knob = rectOf("Stick Knob");
    const Rgb lit = in(image, knob, 0.35f, 0.35f), shaded = in(image, knob, 0.7f, 0.7f);
    EXPECT_GT(shaded.r, 120) << "opaque";
    EXPECT_GT(lit.r, shaded.r + 10) << lit.r << " against " << shaded.r;
    const engine::UiRect crosshair = rectOf("Crosshair");
    const Rgb arm = in(image, crosshair, 0.5f, 0.28f), between = in(image, crosshair, 0.25f, 0.25f);
    EXPECT_GT(arm.r + arm.g + arm.b, 500) << arm.r << " " << arm.g << " " << arm.b;
    EXPECT_LE(distance(between, panel), 8) << between.r << " " << between.g << " " << between.b;
}

TEST_F(GlRenderAndUi, TheHealthBarFloatsOverTheBallAndHidesBehindTheCamera) {
    const Image image = shoot("render_ui_test_bar");
    const engine::UiRect bar = rectOf("Health Fill");
    const engine::Vector3 ball =
        engine::Camera::main()->worldToScreenPoint(hw.find("Blue Ball")->transform().position());
    EXPECT_NEAR(bar.center().x, ball.x, 2);
    EXPECT_LT(bar.y + bar.height, static_cast<float>(kHeight) - ball.y) << "above the ball on screen";
    const Rgb red = in(image, bar, 0.3f, 0.5f), empty = in(image, bar, 0.8f, 0.5f);
    EXPECT_GT(red.r - red.g, 120) << red.r << " " << red.g << " " << red.b;
    EXPECT_LT(empty.r, 60) << "past the 60% fill, the black back";

    engine::Camera::main()->transform().setEulerAngles({0, 180, 0});
    const Image turned = shoot("render_ui_test_bar_behind");
    EXPECT_EQ(ui->drawnGraphic(*hw.find("Health Fill")), nullptr);
    const Rgb where = in(turned, bar, 0.3f, 0.5f);
    EXPECT_LT(where.r - where.g, 60) << "no bar in the sky behind";
}

}  // namespace
}  // namespace render_test
