// World-space canvases (an enemy's floating health bar) and sprites from the
// renderer's textures, headless: where the draw lists put them and what they bind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/renderer_textures.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::UiRect;
using engine::Vector3;

// A 1 m x 0.1 m bar (100 x 10 units at 0.01 m each) filled by a stretched image,
// and a screen overlay with a full-screen image.
constexpr const char* kScene = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Bar", "position": [0, 0, 10], "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "RectTransform", "sizeDelta": [100, 10]}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 0, 0]}]}]},
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.2]}]}]}]})";

// Scene of one world-space bar and one overlay, loaded before each test body. Tests move the bar
// or the eye, then read where the fill landed through drawnFill, which runs the frame that makes
// the move visible.
class WorldCanvas : public UiFixture {
protected:
    WorldCanvas() { load(kScene); }

    // Where the bar's fill was drawn this frame, in screen pixels; empty when it was not.
    UiRect drawnFill() {
        world.step();
        const engine::DrawnGraphic* g = ui.drawnGraphic(object("Fill"));
        if (!g) return {};
        // The bounds start inside out, so the first vertex replaces both corners.
        Vector3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
        for (const engine::UiVertex& v : ui.vertices(*g)) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), 0};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), 0};
        }
        return UiRect::fromMinMax({lo.x, lo.y}, {hi.x, hi.y});
    }

    // What one metre at `distance` spans on the 720-pixel-high screen with the default 60 degree view.
    static float pixelsPerMetre(float distance) { return 720 / (2 * distance * std::tan(30 * engine::mathf::deg2Rad)); }

    engine::Transform& bar() { return object("Bar").transform(); }
    engine::Transform& eye() { return object("Eye").transform(); }
};

// The bar is 100 units at 0.01 m, so 1 m wide and 0.1 m high. At 10 m the view is 2 * 10 *
// tan(30°) = 11.55 m high, which makes a metre 720 / 11.55 = 62.35 pixels; at 20 m it is half
// that, 31.18.
TEST_F(WorldCanvas, TheBarKeepsItsWorldSizeWhereverItIs) {
    struct Case {
        Vector3 at;
        // Depth along the view, not the straight line to the bar. For {2, 1, 10} the straight line
        // is 10.25 m, which would give 60.8 pixels and miss the 0.5 tolerance.
        float distance;
    } cases[] = {{{0, 0, 10}, 10}, {{0, 0, 20}, 20}, {{2, 1, 10}, 10}};
    for (const Case& c : cases) {
        bar().setPosition(c.at);
        const UiRect r = drawnFill();
        const engine::Vector3 centre = engine::Camera::main()->worldToScreenPoint(c.at);
        EXPECT_NEAR(r.width, pixelsPerMetre(c.distance), 0.5f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(r.height, 0.1f * pixelsPerMetre(c.distance), 0.5f);
        EXPECT_NEAR(r.center().x, centre.x, 0.5f);
        // The camera's screen point counts up from the bottom, while vertices count down from the
        // top. At {2, 1, 10} the camera gives y = 360 + 62.35 = 422.35, and the fill is centred on
        // 297.65.
        EXPECT_NEAR(r.center().y, 720 - centre.y, 0.5f) << "screen pixels run down from the top";
    }
}

// The bar's own rotation is left alone, with its width along X. Seen along +X it would be a line
// without width if drawn as placed, so a full 62.35 pixels means that drawing turned it towards
// the camera.
TEST_F(WorldCanvas, ItFacesTheCameraAsItTurns) {
    eye().setEulerAngles({0, 90, 0});  // looking along +X
    bar().setPosition({10, 0, 0});
    const UiRect r = drawnFill();
    EXPECT_NEAR(r.width, pixelsPerMetre(10), 0.5f) << "seen face on, not edge on";
    EXPECT_NEAR(r.center().x, 640, 0.5f);
}

// A hidden bar shows up as the empty rect of drawnFill, hence width 0. The check in the middle
// proves that the bar does draw from the same scene, so each zero comes from the one thing changed
// before it: the position, then the camera.
TEST_F(WorldCanvas, ItHidesBehindTheCameraAndWithoutOne) {
    bar().setPosition({0, 0, -10});
    EXPECT_EQ(drawnFill().width, 0);
    bar().setPosition({0, 0, 10});
    EXPECT_GT(drawnFill().width, 0);
    object("Eye").setActive(false);
    EXPECT_EQ(drawnFill().width, 0) << "no main camera to project through";
}

TEST_F(WorldCanvas, ItDrawsUnderTheOverlaysAndTakesNoPointers) {
    world.step();
    const engine::DrawnGraphic* fill = ui.drawnGraphic(object("Fill"));
    const engine::DrawnGraphic* cover = ui.drawnGraphic(object("Cover"));
    ASSERT_TRUE(fill && cover);
    EXPECT_LT(fill->drawList, cover->drawList);
    // Cover fills the screen and would be the hit at its centre. With it off, the bar is what
    // remains at that point.
    object("Cover").setActive(false);
    EXPECT_EQ(ui.raycast({640, 360}), nullptr) << "the bar is at the screen's centre, but not a target";
}

// Lists are numbered from 0 in drawing order, back to front. Far Bar at 30 m takes list 0 even
// though it has no graphic, and Bar at 10 m takes list 1. Far Bar is created last, so numbering by
// creation would put Bar first and fail.
TEST_F(WorldCanvas, NearerBarsDrawOverFartherOnes) {
    engine::Object& second = world.create("Far Bar");
    second.transform().setPosition({0, 0, 30});
    second.addComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    world.step();
    const engine::DrawnGraphic* near = ui.drawnGraphic(object("Fill"));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->drawList, 1) << "after the far bar's list";
}

// Sprites name the renderer's textures; the null backend hands out their serials.
class RendererSprites : public UiFixture {
protected:
    // Installed before any test loads a scene, because load already draws a frame and that frame
    // has to find its sprites through the renderer.
    RendererSprites() { engine::installUiTextureResolver(ui, renderer); }
    engine::Renderer renderer{world.world(), engine::RenderBackend::Null};
};

TEST_F(RendererSprites, AnImageDrawsTheTextureItNames) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Crosshair", "components": [{"type": "RectTransform", "sizeDelta": [64, 64]},
            {"type": "Image", "sprite": "textures/crosshair.png"}]}]}]})");
    std::string error;
    // Loading the same path again has to yield the texture the image already uses; a second copy
    // would carry another serial and fail the comparison below.
    auto texture = engine::loadAsset<engine::Texture>("textures/crosshair.png", error);
    ASSERT_TRUE(texture) << error;
    const engine::DrawnGraphic* g = ui.drawnGraphic(object("Crosshair"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->texture, texture->serial());
    // The renderer's textures keep their bottom row first: the bottom left corner samples v = 0.
    const auto v = ui.vertices(*g);
    EXPECT_EQ(v.front().uv.x, 0.0f);
    EXPECT_EQ(v.front().uv.y, 0.0f);
}

// Content cannot name a missing sprite (the load refuses it); code setting one still gets magenta.
TEST_F(RendererSprites, AMissingTextureLogsAndDrawsMagenta) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    engine::log::Capture log;
    object("Icon").getComponent<engine::Image>()->sprite = "textures/nope.png";
    world.step();
    EXPECT_EQ(ui.drawnGraphic(object("Icon"))->texture, engine::Texture::missing()->serial());
    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 1u) << "once, not every frame";
    EXPECT_TRUE(log.contains("textures/nope.png"));
}

}  // namespace
}  // namespace ui_test
