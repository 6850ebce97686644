// What the canvases put in the draw lists: filled images that stop where their
// fill does, sprites from the app's textures, and aligned, wrapped, fitted text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::UiRect;
using engine::UiVertex;
using engine::Vector2;

// One element at 400..800 x 160..560 on screen (canvas units equal pixels at 1280x720).
std::string sceneWith(const std::string& components) {
    // The caller's text lands right after the RectTransform's comma, so it must hold at least one
    // component and no trailing comma, or the JSON does not parse.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "E",
        "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, )" +
           components + "]}]}]}";
}

// A 400 unit square centred on a 1280x720 screen: (1280 - 400) / 2 = 440 and (720 - 400) / 2 =
// 160, measured from the top left with y down.
constexpr UiRect kBox{440, 160, 400, 400};

// The area of the polygon the fan's outline makes, in pixels.
float fanArea(const std::vector<UiVertex>& v) {
    // The shoelace sum, which needs the vertices in outline order; the modulo closes the loop from
    // the last one back to the first. Fewer than three vertices give 0.
    float twice = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector2 a = v[i].position, b = v[(i + 1) % v.size()].position;
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign depends only on the winding, so dropping it lets clockwise and anticlockwise fills
    // be compared alike.
    return std::abs(twice) * 0.5f;
}

// The smallest rectangle around the vertices. Both corners start inverted so that the first vertex
// sets them, which means the list must not be empty: with no vertices the result has a negative
// size.
UiRect bounds(const std::vector<UiVertex>& v) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const UiVertex& p : v) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    return UiRect::fromMinMax(lo, hi);
}

using Drawing = UiFixture;

TEST_F(Drawing, AFilledImageStopsWhereItsFillDoes) {
    // The fill is a JSON fragment spliced into the Image component. The amount is repeated as a
    // number because the covered box alone cannot tell a wedge from a full rectangle.
    struct Case {
        const char* fill;
        float amount;
        UiRect covered;  // fractions of the box, screen orientation (y down)
    } cases[] = {
        {R"("fillMethod": "Horizontal", "fillAmount": 0.5)", 0.5f, {0, 0, 0.5f, 1}},
        {R"("fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5)", 0.5f, {0.5f, 0, 0.5f, 1}},
        {R"("fillMethod": "Vertical", "fillAmount": 0.25)", 0.25f, {0, 0.75f, 1, 0.25f}},
        // Clockwise from the bottom, half a turn sweeps the left half.
        {R"("fillMethod": "Radial360", "fillAmount": 0.5)", 0.5f, {0, 0, 0.5f, 1}},
        // A quarter turn clockwise from the top covers the top right quarter.
        {R"("fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25)", 0.25f, {0.5f, 0, 0.5f, 0.5f}},
        {R"("fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.25)",
         0.25f,
         {0, 0, 0.5f, 0.5f}},
        {R"("fillMethod": "Radial360", "fillOrigin": 1, "fillAmount": 0.125)", 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        load(sceneWith(R"({"type": "Image", "imageType": "Filled", )" + std::string(c.fill) + "}"));
        world.step();
        const engine::DrawnGraphic* drawn = ui.drawnGraphic(object("E"));
        ASSERT_NE(drawn, nullptr) << c.fill;
        const std::vector<UiVertex> v = ui.vertices(*drawn);
        const UiRect b = bounds(v);
        // Scales the fractions to pixels. The vertical quarter {0, 0.75, 1, 0.25} becomes x 440, y
        // 160 + 300 = 460, 400 wide and 100 high: the bottom strip, since y runs down.
        const UiRect want{kBox.x + c.covered.x * kBox.width, kBox.y + c.covered.y * kBox.height,
                          c.covered.width * kBox.width, c.covered.height * kBox.height};
        EXPECT_NEAR(b.x, want.x, 0.01f) << c.fill;
        EXPECT_NEAR(b.y, want.y, 0.01f) << c.fill;
        EXPECT_NEAR(b.width, want.width, 0.01f) << c.fill;
        EXPECT_NEAR(b.height, want.height, 0.01f) << c.fill;
        // Catches what the bounds miss. An eighth of a turn from the right edge has bounds of
        // 200x200, a quarter of the box, but the wedge fills only half of that: 0.125 * 160000 =
        // 20000 square pixels.
        EXPECT_NEAR(fanArea(v), c.amount * kBox.width * kBox.height, 1.0f) << c.fill;
        // Takes "E" along as its child, and at once, so that the next round's lookup by name can
        // only find the new scene's element.
        world.world().destroyImmediate(object("Canvas"));
    }
}

TEST_F(Drawing, SpritesComeFromTheAppsTexturesAndKeepTheirShape) {
    int lookups = 0;
    // Knows a single path and answers it with texture 42, 64 by 32 texels; other paths get an
    // empty UiTexture. It counts its calls for the caching check below.
    ui.setTextureResolver([&](std::string_view path) {
        ++lookups;
        return path == "textures/crosshair.png" ? engine::UiTexture{42, 64, 32} : engine::UiTexture{};
    });
    load(sceneWith(R"({"type": "Image", "sprite": "textures/crosshair.png", "preserveAspect": true})"));
    // Several frames, because a resolver asked anew on each of them would look right after just
    // one.
    world.step(3);
    const engine::DrawnGraphic& drawn = *ui.drawnGraphic(object("E"));
    EXPECT_EQ(drawn.texture, 42u);
    const std::vector<UiVertex> v = ui.vertices(drawn);
    // Width is the limit for a 2:1 sprite in a 400 square: 400 wide gives 200 high, and the 200
    // left over is split evenly, so the top is at 160 + 100 = 260.
    const UiRect b = bounds(v);
    EXPECT_NEAR(b.width, 400, 0.01f);
    EXPECT_NEAR(b.height, 200, 0.01f) << "a 2:1 sprite in a square";
    EXPECT_NEAR(b.y, 260, 0.01f) << "centred";
    EXPECT_EQ(v.front().uv.x, 0.0f);
    EXPECT_EQ(v.front().uv.y, 1.0f) << "the bottom left corner samples the texture's last row";
    EXPECT_EQ(lookups, 1) << "resolved once per path";

    // Changing the path on a live component must drop the texture resolved for the old one. The
    // quad keeps its four vertices and is drawn with texture 0.
    object("E").getComponent<engine::Image>()->sprite = "textures/ui/missing.png";
    world.step();
    EXPECT_EQ(ui.drawnGraphic(object("E"))->texture, 0u) << "no texture: the colour alone";
    EXPECT_EQ(ui.drawnGraphic(object("E"))->vertexCount, 4);
}

TEST_F(Drawing, TextSitsInItsRectByAlignment) {
    struct Case {
        const char* alignment;
        float column, row;  // 0 start, 0.5 centre, 1 end
    } cases[] = {{"UpperLeft", 0, 0},      {"UpperCenter", 0.5f, 0}, {"MiddleCenter", 0.5f, 0.5f},
                 {"MiddleRight", 1, 0.5f}, {"LowerLeft", 0, 1},      {"LowerRight", 1, 1}};
    for (const Case& c : cases) {
        load(sceneWith(R"({"type": "Text", "text": "Ready", "fontSize": 30, "alignment": ")" +
                       std::string(c.alignment) + R"("})"));
        world.step();
        const engine::DrawnText* text = ui.drawnText(object("E"));
        ASSERT_NE(text, nullptr) << c.alignment;
        ASSERT_EQ(text->lines.size(), 1u) << c.alignment;
        const UiRect line = text->lines[0].rect;
        EXPECT_EQ(text->lines[0].text, "Ready");
        EXPECT_NEAR(line.x, kBox.x + (kBox.width - line.width) * c.column, 1.0f) << c.alignment;
        EXPECT_NEAR(line.y, kBox.y + (kBox.height - line.height) * c.row, 1.0f) << c.alignment;
        // The glyphs are in the draw list, inside the line's box.
        const std::vector<UiVertex> glyphs = ui.vertices(*ui.drawnGraphic(object("E")));
        // Five letters with one quad of four vertices each.
        ASSERT_EQ(glyphs.size(), 5u * 4u) << c.alignment;
        const UiRect ink = bounds(glyphs);
        EXPECT_GE(ink.x, line.x - 1) << c.alignment;
        EXPECT_LE(ink.max().x, line.max().x + 1) << c.alignment;
        EXPECT_GE(ink.y, line.y - 1) << c.alignment;
        EXPECT_LE(ink.max().y, line.max().y + 1) << c.alignment;
        world.world().destroyImmediate(object("Canvas"));
    }
}

TEST_F(Drawing, LongTextWrapsInsideItsRect) {
    load(sceneWith(R"({"type": "Text", "text": "Hold the point until the timer runs out", "fontSize": 40})"));
    world.step();
    const engine::DrawnText& text = *ui.drawnText(object("E"));
    // Has to stop the test here: if the text stayed on one line, the checks below would say
    // nothing about wrapping.
    ASSERT_GT(text.lines.size(), 1u);
    std::string joined;
    for (const engine::DrawnLine& line : text.lines) {
        EXPECT_LE(line.rect.width, kBox.width) << line.text;
        // Rejoining with single spaces exposes a lost or split word, and also a line that kept the
        // space it was broken at, which would show up doubled.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, "Hold the point until the timer runs out");
}

TEST_F(Drawing, BestFitTakesTheLargestSizeThatFits) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "E",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 40]},
                       {"type": "Text", "text": "WAVE", "bestFit": true, "minSize": 10, "maxSize": 100}]}]}]})");
    world.step();
    // The height decides: 40 is well below the maximum of 100, and the four letters fit the 300
    // width at that size.
    EXPECT_FLOAT_EQ(ui.drawnText(object("E"))->pixelSize, 40) << "as tall as the rect";

    // Twice the reference size in both directions, so the rect is 80 pixels high and the fitted
    // size doubles with it. The text has to be fitted again on the next step, not kept from the
    // first.
    ScopedScreen large(2560, 1440);
    world.step();
    EXPECT_FLOAT_EQ(ui.drawnText(object("E"))->pixelSize, 80) << "canvas units scale with the screen";
}

TEST_F(Drawing, CanvasesDrawInSortingOrder) {
    // Popup comes first in the scene, so drawing in load order would put it underneath. Hud names
    // no order and must sort below 10.
    load(R"({"objects": [
        {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 10}, {"type": "Image"}]},
        {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "Image"}]}]})");
    world.step();
    EXPECT_EQ(ui.drawListCount(), 2);
    EXPECT_EQ(ui.drawnGraphic(object("Hud"))->drawList, 0);
    EXPECT_EQ(ui.drawnGraphic(object("Popup"))->drawList, 1);
    // Both images cover this point, and the hit goes to the canvas drawn last, the one a player
    // sees on top.
    EXPECT_EQ(ui.raycast({10, 10}), &object("Popup"));
}

}  // namespace
}  // namespace ui_test
