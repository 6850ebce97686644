// Rect layout: anchors that pin or stretch, pivots, parent chains, and canvases
// that keep a 1280x720 design in place on other screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::UiRect;
using engine::Vector2;

// Writes a vector as a JSON array for the scene text. std::to_string gives six decimals, so {0.25,
// 0} becomes [0.250000, 0.000000], which is precise enough for the anchors and sizes used here.
std::string vec(Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// The checks are EXPECTs, so one wrong rectangle reports each edge that is off and the caller's
// loop carries on. The tolerance of 0.01 leaves room for float rounding at scales such as 1.2247.
void expectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A panel right of centre, an inset filling it, and a badge in the inset's top left corner.
constexpr const char* kNested = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [400, 300]}],
     "children": [{"name": "Inset", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "sizeDelta": [-20, -20]}],
        "children": [{"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [10, -10], "sizeDelta": [50, 50]}]}]}]},
    {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}]},
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                       "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [200, 100]}]}
]}]})";

using Layout = UiFixture;

// Size is sizeDelta plus the anchors' span of the 1280x720 parent. The pivot point sits at
// anchoredPosition from the anchor, or from the point the pivot picks between two anchors. For the
// bottom bar the width is 1280 - 100 = 1180, and x is 0.5 * 1280 - 0.5 * 1180 = 50. With pivot {0,
// 1} the rect hangs from its top left corner, so y is 360 - 50 = 310.
TEST_F(Layout, AnchorsPivotAndSizePlaceTheRect) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;  // canvas units, origin bottom left
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},  // centred point
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},                    // bottom left
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},             // top right
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {640, 310, 100, 50}},        // pivot moves it
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},             // stretch, inset
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}, {50, 30, 1180, 80}},                // bottom bar
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, -20}, {320, 10, 640, 700}},       // column
    };
    for (const Case& c : cases) {
        const std::string json =
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "E",
            "components": [{"type": "RectTransform", "anchorMin": )" +
            vec(c.anchorMin) + R"(, "anchorMax": )" + vec(c.anchorMax) + R"(, "pivot": )" + vec(c.pivot) +
            R"(, "anchoredPosition": )" + vec(c.position) + R"(, "sizeDelta": )" + vec(c.size) + "}]}]}]}";
        load(json);
        expectRect(object("E").getComponent<engine::RectTransform>()->canvasRect(), c.expected, json);
        // Every case reuses the names Canvas and E, so this canvas goes at once and the next
        // lookup by name cannot return the element just checked.
        world.world().destroyImmediate(object("Canvas"));
    }
}

// Each rect is worked out from its parent's, in canvas units. Panel's left is 640 + 100 - 200 =
// 540. Inset loses 20 in each direction around the same centre, which moves its corner in by 10 to
// 550, 220. Inset's top left corner is then 550, 500, so Badge has its top at 490 and its bottom
// at 440. On screen the top edge counts from above: 720 - 490 = 230.
TEST_F(Layout, ChildrenLayOutInsideTheirParentsRect) {
    load(kNested);
    auto rect = [&](const char* name) { return object(name).getComponent<engine::RectTransform>(); };
    expectRect(rect("Panel")->canvasRect(), {540, 210, 400, 300}, "Panel");
    expectRect(rect("Inset")->canvasRect(), {550, 220, 380, 280}, "Inset");
    expectRect(rect("Badge")->canvasRect(), {560, 440, 50, 50}, "Badge");
    // Screen pixels count from the top left.
    expectRect(rect("Badge")->screenRect(), {560, 230, 50, 50}, "Badge on screen");
}

TEST_F(Layout, TheCanvasScalesTheDesignToOtherScreens) {
    struct Case {
        int width, height;
        float dpi;
        const char* canvas;  // the Canvas component's settings
        // Expected screen pixels per canvas unit. At 1920x720 the width ratio is 1.5 and the
        // height ratio 1; a match of 0.5 blends them as a geometric mean, sqrt(1.5) = 1.2247, not
        // as the plain average 1.25. At 320 dpi the physical mode gives 320 / 160 = 2.
        float scale;
    } cases[] = {
        {1280, 720, 160, R"({"type": "Canvas"})", 1.0f},
        {2560, 1440, 160, R"({"type": "Canvas"})", 2.0f},
        {1920, 720, 160, R"({"type": "Canvas", "matchWidthOrHeight": 0})", 1.5f},
        {1920, 720, 160, R"({"type": "Canvas", "matchWidthOrHeight": 1})", 1.0f},
        {1920, 720, 160, R"({"type": "Canvas", "matchWidthOrHeight": 0.5})", 1.2247449f},
        {1280, 720, 320, R"({"type": "Canvas", "scaleMode": "ConstantPhysicalSize"})", 2.0f},
        {1280, 720, 320, R"({"type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 1.5})", 1.5f},
    };
    for (const Case& c : cases) {
        // Set before the load, because load runs a frame and the canvas has to be laid out for
        // this screen. The default screen returns at the end of each pass.
        ScopedScreen screen(c.width, c.height, c.dpi);
        std::string json = kNested;
        // 18 is the length of the text being replaced, {"type": "Canvas"}, and has to change with
        // it. The text occurs once in kNested.
        json.replace(json.find(R"({"type": "Canvas"})"), 18, c.canvas);
        load(json);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.canvas;
        const auto& canvas = *object("Canvas").getComponent<engine::Canvas>();
        EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f) << what;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // Stretched elements cover the screen, corner ones keep their margin, all scaled.
        expectRect(object("Backdrop").getComponent<engine::RectTransform>()->screenRect(), {0, 0, w, h}, what);
        // 210 is the corner's width of 200 plus its margin of 10. On 1920x720 at scale 1.5 the
        // rect is 1605, 15, 300, 150.
        expectRect(object("Corner").getComponent<engine::RectTransform>()->screenRect(),
                   {w - 210 * c.scale, 10 * c.scale, 200 * c.scale, 100 * c.scale}, what);
        // A quarter point rather than the centre, so a missing vertical flip would show: a quarter
        // down from the top is three quarters up from the bottom. On 2560x1440 at scale 2, the
        // pixel 640, 360 maps to canvas 320, 540.
        const Vector2 there = canvas.screenToCanvas({w * 0.25f, h * 0.25f});
        EXPECT_NEAR(there.x, w * 0.25f / c.scale, 0.01f) << what;
        EXPECT_NEAR(there.y, h * 0.75f / c.scale, 0.01f) << what;
        const Vector2 back = canvas.canvasToScreen(there);
        EXPECT_NEAR(back.x, w * 0.25f, 0.01f) << what;
        EXPECT_NEAR(back.y, h * 0.25f, 0.01f) << what;
        world.world().destroyImmediate(object("Canvas"));
    }
}

// One dp is one pixel at 160 dpi, so at 480 dpi it is 3 pixels and 10 dp make 30.
TEST_F(Layout, DensityIndependentPixelsFollowTheScreenDensity) {
    ScopedScreen phone(2400, 1080, 480);
    EXPECT_FLOAT_EQ(engine::Canvas::dpToPixels(10), 30);
    EXPECT_FLOAT_EQ(engine::Canvas::pixelsToDp(30), 10);
}

// The button itself is active and just its parent is switched off, so this checks that the state
// is taken from the whole parent chain. The button is centred, 200x80, and both taps land in its
// middle.
TEST_F(Layout, InactiveObjectsNeitherDrawNorTakePointers) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hidden", "active": false, "children": [
            {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                {"type": "EventLog"}]}]}]}]})");
    engine::Object& hidden = object("Canvas").transform().child(0)->object();
    tap({640, 360});
    EXPECT_EQ(ui.drawnGraphic(hidden.transform().child(0)->object()), nullptr);
    EXPECT_TRUE(journal().empty());

    // The journal was empty up to here, so the events below all come from the second tap. Its two
    // frames also draw the button before drawnGraphic is asked.
    hidden.setActive(true);
    tap({640, 360});
    EXPECT_NE(ui.drawnGraphic(object("Button")), nullptr);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

}  // namespace
}  // namespace ui_test
