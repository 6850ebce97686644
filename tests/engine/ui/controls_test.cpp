// Sliders follow the finger and report their value; toggles report their
// state when pressed or set from code, and groups keep one of them on.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;

// A 400-unit slider centred on the screen (x 440..840) and two toggles in a group below it.
constexpr const char* kSettings = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [{"type": "Recorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "volume", "name": "Volume", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
        {"type": "Slider", "value": 0.5, "fillRect": "fill", "handleRect": "handle",
         "onValueChanged": [{"target": "menu", "component": "Recorder", "call": "Volume"}]}],
     "children": [
        {"name": "FillArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}],
         "children": [{"id": "fill", "name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
             "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}]},
        {"name": "HandleArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "sizeDelta": [0, 0]}],
         "children": [{"id": "handle", "name": "Handle", "components": [{"type": "RectTransform",
             "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]},
    {"id": "group", "name": "Modes", "components": [{"type": "ToggleGroup"}]},
    {"name": "Easy", "components": [
        {"type": "RectTransform", "anchoredPosition": [-100, -150], "sizeDelta": [60, 60]}, {"type": "Image"},
        {"type": "Toggle", "isOn": true, "graphic": "easyMark", "group": "group",
         "onValueChanged": [{"target": "menu", "component": "Recorder", "call": "Flag"}]}],
     "children": [{"id": "easyMark", "name": "EasyMark", "components": [{"type": "RectTransform"},
                                                                         {"type": "Image", "raycastTarget": false}]}]},
    {"name": "Hard", "components": [
        {"type": "RectTransform", "anchoredPosition": [100, -150], "sizeDelta": [60, 60]}, {"type": "Image"},
        {"type": "Toggle", "isOn": false, "graphic": "hardMark", "group": "group",
         "onValueChanged": [{"target": "menu", "component": "Recorder", "call": "Say", "argument": "hard"}]}],
     "children": [{"id": "hardMark", "name": "HardMark", "components": [{"type": "RectTransform"},
                                                                         {"type": "Image", "raycastTarget": false}]}]}
  ]}]})";

// Loads the settings scene for each test. The accessors look the component up by object name on
// each call and dereference it, so a name must exist in kSettings and carry that component.
class Controls : public UiFixture {
protected:
    void SetUp() override { load(kSettings); }
    engine::Slider& slider() { return *object("Volume").getComponent<engine::Slider>(); }
    engine::Toggle& toggle(const char* name) { return *object(name).getComponent<engine::Toggle>(); }
};

TEST_F(Controls, DraggingTheSliderSetsItsValueAndNotifies) {
    // The track starts at x 440 and is 400 wide: (540 - 440) / 400 = 0.25. The press alone sets
    // the value, before any movement.
    down({540, 360});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider().value(), 0.25f);
    // (745 - 440) / 400 = 0.7625. Just x counts for this left-to-right slider.
    moveTo({745, 380});  // a finger drifting off the track still steers it
    EXPECT_FLOAT_EQ(slider().value(), 0.7625f);
    // (1000 - 440) / 400 = 1.4, past the end of the track, so the value is clamped to 1.
    moveTo({1000, 360});
    EXPECT_FLOAT_EQ(slider().value(), 1.0f);
    up({1000, 360});
    // One entry for each change of value. The release at the same spot changes nothing and so adds
    // no fourth entry.
    EXPECT_EQ(journal(), (Strings{"Volume 0.25 by Volume", "Volume 0.7625 by Volume", "Volume 1 by Volume"}));

    // The fill stretches to the value and the handle sits on it.
    slider().setValueWithoutNotify(0.75f);
    // The fill and handle are placed during a frame, so one has to run before their rects are
    // read.
    world.step();
    EXPECT_FLOAT_EQ(object("Fill").getComponent<engine::RectTransform>()->anchorMax.x, 0.75f);
    // 440 + 0.75 * 400 = 740: the handle's centre sits at the value's place along the track.
    EXPECT_NEAR(object("Handle").getComponent<engine::RectTransform>()->screenRect().center().x, 740, 0.01f);
    EXPECT_EQ(journal().size(), 3u) << "without notify";
}

// One press point tells all four directions apart. It is 100 of 400 units from the left, giving
// 0.25 or, read from the right, 0.75; and 10 of 40 units from the top, giving 0.25 downwards or
// 0.75 upwards.
TEST_F(Controls, TheSliderReadsThePointerAlongItsDirection) {
    struct Case {
        engine::SliderDirection direction;
        engine::Vector2 press;
        float value;
    } cases[] = {
        {engine::SliderDirection::LeftToRight, {540, 350}, 0.25f},
        {engine::SliderDirection::RightToLeft, {540, 350}, 0.75f},
        {engine::SliderDirection::BottomToTop, {540, 350}, 0.75f},  // the track spans y 340..380 on screen
        {engine::SliderDirection::TopToBottom, {540, 350}, 0.25f},
    };
    for (const Case& c : cases) {
        // The direction is a plain field read at the next press, so it can change between presses
        // without reloading the scene.
        slider().direction = c.direction;
        down(c.press);
        up(c.press);
        EXPECT_FLOAT_EQ(slider().value(), c.value) << static_cast<int>(c.direction);
    }
}

TEST_F(Controls, WholeNumberSlidersRoundAndClamp) {
    slider().minValue = 0;
    slider().maxValue = 10;
    slider().wholeNumbers = true;
    // 108 / 400 = 0.27, which on a range of 0 to 10 is 2.7. The expected 3 shows rounding to the
    // nearest whole number, where cutting off the fraction would give 2.
    down({548, 360});  // 27% along
    EXPECT_FLOAT_EQ(slider().value(), 3);
    // Values set from code are held to the range as well: 42 becomes maxValue.
    slider().setValue(42);
    EXPECT_FLOAT_EQ(slider().value(), 10);
}

TEST_F(Controls, ATogglesStateSetFromCodeNotifiesUnlessToldNot) {
    engine::Toggle& easy = toggle("Easy");
    easy.setGroup(nullptr);  // alone, so it may go off
    // The scene starts with Easy on, so this is a real change of state, and the empty journal
    // shows that it went unreported.
    easy.setIsOnWithoutNotify(false);
    EXPECT_FALSE(easy.isOn());
    EXPECT_TRUE(journal().empty());
    // The mark is hidden by fading its image to 0; its object is not what the toggle is checked
    // on.
    EXPECT_EQ(object("EasyMark").getComponent<engine::Image>()->fade(), 0.0f);

    easy.setIsOn(true);
    // The change comes from code and no control has been pressed, so the recorder finds no sender
    // to name.
    EXPECT_EQ(journal(), (Strings{"Flag true by nothing"}));
    EXPECT_EQ(object("EasyMark").getComponent<engine::Image>()->fade(), 1.0f);
    // The draw list is built during a frame, so the mark's vertices can be checked only after a
    // step.
    world.step();
    EXPECT_NE(ui.drawnGraphic(object("EasyMark")), nullptr);
    EXPECT_GT(ui.drawnGraphic(object("EasyMark"))->vertexCount, 0);
}

TEST_F(Controls, TogglesInAGroupTakeTurns) {
    tap(centreOf("Hard"));
    EXPECT_TRUE(toggle("Hard").isOn());
    EXPECT_FALSE(toggle("Easy").isOn());
    // The toggle that goes off reports before the one that goes on, and both entries name Hard,
    // the one pressed. Easy's binding has no argument and passes on the new state, false; Hard's
    // has a fixed argument, so it logs "hard" instead of a state.
    EXPECT_EQ(journal(), (Strings{"Flag false by Hard", "Say hard by Hard"}));
    // The checkmark of the toggle that went off is no longer drawn.
    EXPECT_EQ(ui.drawnGraphic(object("EasyMark"))->vertexCount, 0);

    // Emptied so that the check below covers the second tap alone.
    journal().clear();
    tap(centreOf("Hard"));  // the group keeps one on
    EXPECT_TRUE(toggle("Hard").isOn());
    // Pressing the toggle that is already on changes no state, so no binding may run.
    EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace ui_test
