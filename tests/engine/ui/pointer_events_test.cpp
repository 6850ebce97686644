// Pointer events reach UI components in the order a finger produces them, on
// the nearest object (from the hit one upwards) that handles each event.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;

// A panel on the left with an icon in it (the icon handles clicks only), and a card on the right.
constexpr const char* kPanels = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [300, 300]},
                                     {"type": "Image"}, {"type": "EventLog"}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                                                   {"type": "Image"}, {"type": "ClickLog"}]},
                  {"name": "Caption", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100],
                      "sizeDelta": [200, 50]}, {"type": "Image"}]}]},
    {"name": "Card", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [300, 300]},
                                    {"type": "Image"}, {"type": "EventLog"}]}]}]})";

using PointerEvents = UiFixture;

TEST_F(PointerEvents, ATapBubblesFromTheHitObjectToItsHandler) {
    load(kPanels);
    tap(centreOf("Caption"));
    EXPECT_EQ(journal(), (Strings{"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
}

TEST_F(PointerEvents, EachEventFindsItsOwnNearestHandler) {
    load(kPanels);
    tap(centreOf("Icon"));  // the icon takes the click; everything else goes on to the panel
    EXPECT_EQ(journal(), (Strings{"Panel:enter", "Panel:down", "Panel:up", "Icon:click", "Panel:exit"}));
}

TEST_F(PointerEvents, DraggingAcrossObjectsEntersAndExitsWithoutAClick) {
    load(kPanels);
    down(centreOf("Caption"));
    moveTo(centreOf("Caption") + engine::Vector2{3, 0});  // under the drag threshold
    moveTo(centreOf("Card"));
    up(centreOf("Card"));
    EXPECT_EQ(journal(), (Strings{"Panel:enter", "Panel:down", "Panel:exit", "Card:enter", "Panel:beginDrag",
                                  "Panel:drag", "Panel:up", "Panel:endDrag", "Card:exit"}));
}

TEST_F(PointerEvents, TwoFingersAreTrackedApart) {
    load(kPanels);
    down(centreOf("Caption"), 0);
    down(centreOf("Card"), 1);
    up(centreOf("Caption"), 0);
    up(centreOf("Card"), 1);
    EXPECT_EQ(journal(), (Strings{"Panel:enter", "Panel:down", "Card:enter", "Card:down", "Panel:up", "Panel:click",
                                  "Panel:exit", "Card:up", "Card:click", "Card:exit"}));
}

TEST_F(PointerEvents, ThePointerOverUiIsKnownToTheGame) {
    load(kPanels);
    down({640, 700}, 0);
    EXPECT_FALSE(ui.isPointerOverUi(0));
    down(centreOf("Card"), 1);
    EXPECT_TRUE(ui.isPointerOverUi(1));
    EXPECT_TRUE(ui.isPointerOverUi());
    EXPECT_FALSE(ui.isPointerOverUi(0));
    EXPECT_EQ(ui.raycast(centreOf("Icon")), &object("Icon"));
    EXPECT_EQ(ui.raycast({640, 700}), nullptr);
}

}  // namespace
}  // namespace ui_test
