// Buttons: a press and release over the same button runs its bindings; what
// is not interactable, covered, or released elsewhere does nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;

// Four buttons across the middle of the screen, each bound with one kind of argument.
constexpr const char* kMenu = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [{"type": "Recorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "level", "name": "LevelButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [120, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "menu", "component": "Recorder", "call": "Level", "argument": 3}]}]},
    {"name": "VolumeButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [120, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "menu", "component": "Recorder", "call": "Volume", "argument": 0.5}]}]},
    {"name": "SayButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [120, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "menu", "component": "Recorder", "call": "Say", "argument": "go"}]}]},
    {"name": "TargetButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [120, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [
            {"target": "menu", "component": "Recorder", "call": "Target", "argument": {"object": "level"}}]}]},
    {"name": "Label", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 40]},
        {"type": "Text", "text": "Level 3"}]}
  ]}]})";

// Loads the four-button menu afresh for each test. With the canvas centre at x 640, the 120-wide
// buttons cover x 280..400, 480..600, 680..800 and 880..1000, all around y 360.
class Buttons : public UiFixture {
protected:
    void SetUp() override { load(kMenu); }
};

TEST_F(Buttons, AClickRunsTheBindingWithItsArgumentAndKnowsTheButton) {
    struct Case {
        const char* button;
        const char* call;
    } cases[] = {
        {"LevelButton", "Level 3 by LevelButton"},  // int; the label over it lets the pointer through
        {"VolumeButton", "Volume 0.5 by VolumeButton"},
        {"SayButton", "Say go by SayButton"},
        {"TargetButton", "Target LevelButton by TargetButton"},
    };
    // The journal is cleared before each tap, so comparing it with a one-element list also proves
    // that the binding ran once and no other button reacted. The "Target" argument names the
    // object by its id, "level", and arrives as the object called LevelButton.
    for (const Case& c : cases) {
        journal().clear();
        tap(centreOf(c.button));
        EXPECT_EQ(journal(), Strings{c.call});
        // The selection outlasts the release. It is asserted non-null first because the next line
        // dereferences it.
        ASSERT_NE(engine::EventSystem::currentSelectedObject(), nullptr);
        EXPECT_EQ(engine::EventSystem::currentSelectedObject()->name(), c.button) << "after the click";
    }
}

// The tap is swallowed, and the image carries the disabled colour afterwards rather than the
// pressed or normal one.
TEST_F(Buttons, ANonInteractableButtonDoesNothingAndLooksDisabled) {
    auto& button = *object("SayButton").getComponent<engine::Button>();
    button.setInteractable(false);
    tap(centreOf("SayButton"));
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(object("SayButton").getComponent<engine::Image>()->tint(), button.disabledColor);

    // Turning the button back on is enough for its binding to work again. The single entry shows
    // that the earlier tap was dropped, not held back until now.
    button.setInteractable(true);
    tap(centreOf("SayButton"));
    EXPECT_EQ(journal(), Strings{"Say go by SayButton"});
}

TEST_F(Buttons, ThePressedButtonIsTintedWhileHeld) {
    auto& button = *object("LevelButton").getComponent<engine::Button>();
    auto& image = *object("LevelButton").getComponent<engine::Image>();
    down(centreOf("LevelButton"));
    EXPECT_EQ(image.tint(), button.pressedColor);
    // The tint must also reach the vertices in the draw list, not just the component. The
    // tolerance is one step of an 8-bit colour channel.
    EXPECT_NEAR(ui.vertices(*ui.drawnGraphic(object("LevelButton"))).front().color.r, button.pressedColor.r,
                1.0f / 255);
    // Released over the same button, the image goes back to the normal colour.
    up(centreOf("LevelButton"));
    EXPECT_EQ(image.tint(), button.normalColor);
}

TEST_F(Buttons, DownOnOneButtonAndUpOnAnotherIsNoClick) {
    down(centreOf("LevelButton"));
    // Neither button may fire: LevelButton had the press but not the release, SayButton the
    // release but not the press.
    moveTo(centreOf("SayButton"));
    up(centreOf("SayButton"));
    EXPECT_TRUE(journal().empty());

    // Sliding off and back before letting go still counts.
    down(centreOf("SayButton"));
    // A point near the screen corner, outside all four buttons. The press still belongs to
    // SayButton, so coming back before the release completes the click.
    moveTo({5, 5});
    moveTo(centreOf("SayButton"));
    up(centreOf("SayButton"));
    EXPECT_EQ(journal(), Strings{"Say go by SayButton"});
}

using Overlays = UiFixture;

// Uses the plain fixture, since each case loads a scene of its own made by cutting up kMenu's
// text.
TEST_F(Overlays, AnOverlayAboveBlocksClicksBehindIt) {
    const std::string menu = kMenu;
    // Finds the brackets that close the canvas's child list, so text inserted here becomes a
    // sibling after the label. The search depends on the exact last line of kMenu: if that
    // changes, rfind gives npos and the later substr(canvasEnd) throws.
    const std::size_t canvasEnd = menu.rfind("\n  ]}]}");
    // The first overlay is fully transparent and must block all the same. The second is listed
    // before the menu, so its sortingOrder of 5 has to put it on top; substr(13) drops the 13
    // characters of {"objects": [ from kMenu so that the overlay can go in front of its first
    // object.
    struct Case {
        const char* where;
        std::string scene;
    } cases[] = {
        {"later sibling", menu.substr(0, canvasEnd) + R"(, {"name": "Overlay", "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0]}]})" +
                              menu.substr(canvasEnd)},
        {"canvas sorted above, listed first", R"({"objects": [{"name": "Overlay", "components": [
            {"type": "Canvas", "sortingOrder": 5}, {"type": "Image", "color": [0, 0, 0, 0.5]}]},)" +
                                                  menu.substr(13)},
    };
    for (const Case& c : cases) {
        load(c.scene);
        engine::Object& overlay = object("Overlay");
        tap(centreOf("SayButton"));
        EXPECT_TRUE(journal().empty()) << c.where;

        // The same tap now gets through, which shows that the overlay was what stopped it.
        overlay.setActive(false);
        tap(centreOf("SayButton"));
        EXPECT_EQ(journal(), Strings{"Say go by SayButton"}) << c.where;
        // An overlay inside the canvas goes away with the canvas, while one at the root has to be
        // destroyed by itself. The check comes before the loop below because destroying the canvas
        // would leave the reference dangling in the first case.
        if (!overlay.transform().parent()) world.world().destroyImmediate(overlay);
        // The next case loads objects with the same names, and object() looks them up by name, so
        // the old ones must be gone at once.
        for (const char* root : {"Menu", "Canvas"}) world.world().destroyImmediate(object(root));
        journal().clear();
    }
}

}  // namespace
}  // namespace ui_test
