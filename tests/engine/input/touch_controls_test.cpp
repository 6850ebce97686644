// On-screen controls: a stick, a button and a look area on a 1280x720 canvas,
// driven by injected fingers as the platform would deliver them.
#include <gtest/gtest.h>

#include "engine/input/touch/touch_button.h"
#include "engine/input/touch/touch_control.h"
#include "engine/input/touch/touch_zone.h"
#include "engine/input/touch/virtual_stick.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

// The stick's base is 200 px wide around screen (200, 520); the button sits around
// (1100, 520); the look area covers the top right quarter.
constexpr const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200],
         "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "VirtualStick", "knob": "knob"}],
     "children": [{"id": "knob", "name": "Knob", "components": [
        {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]},
    {"name": "FireButton", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1100, 200],
         "sizeDelta": [120, 120]},
        {"type": "Image"}, {"type": "TouchButton", "button": "Fire"}]},
    {"name": "Look", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "TouchZone"}]}
  ]}]})";

// The HUD places things from the bottom left with y up, while fingers use screen pixels with y
// down, so canvas y 200 becomes 720 - 200 = 520.
constexpr Vector2 kStick{200, 520};
constexpr Vector2 kButton{1100, 520};
// The centre of the top right quarter: three quarters of 1280 across and one quarter of 720 down.
constexpr Vector2 kLook{960, 180};

// Holds a headless world with the HUD loaded and feeds it fingers. Member order matters: ui is
// built from w's world, so w has to be declared first, and both exist before the constructor body
// loads the scene.
struct Hud {
    Hud() {
        // Registration comes before loading because the scene refers to the touch controls by type
        // name.
        registerTouchControls();
        auto errors = w.headless.loadSceneJson(kHud);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        w.step();
    }
    // One pointer change, then the frame in which the named state shows it.
    void finger(int id, Vector2 p, PointerPhase phase) {
        Input::injectPointer(id, p, phase);
        // One step is not enough for a named state: the control handles the pointer change first,
        // and its axis or button reads back a frame later.
        w.step(2);
    }
    // Raw values are used so that axis smoothing cannot blur the numbers compared below.
    Vector2 stickAxes() const { return {Input::getAxisRaw("Joystick Move X"), Input::getAxisRaw("Joystick Move Y")}; }
    // The position is relative to the stick's base, so a knob at rest reads (0, 0).
    Vector2 knob() { return w.headless.find("Canvas/Stick/Knob")->getComponent<RectTransform>()->anchoredPosition; }

    InputWorld w;
    UiSystem ui{w.headless.world()};
};

struct StickCase {
    Vector2 offset;  // screen pixels from the base's centre, y down
    // Expected axis values with y up, so the sign of y is opposite to the offset's.
    Vector2 expected;
};

// The base is 200 wide, giving a radius of 100, so 50 pixels right reads 0.5. The diagonal (100,
// 100) is about 141 long and is cut back to length 1, giving 0.70711 on both axes instead of 1 and
// 1.
TEST(VirtualStick, DeflectionIsTheFingersOffsetOverTheRadius) {
    const StickCase kCases[] = {
        {{50, 0}, {0.5f, 0}},
        {{0, -100}, {0, 1}},
        {{0, 50}, {0, -0.5f}},
        {{-5, 0}, {-0.05f, 0}},  // no dead zone: the game applies its own
        {{300, 0}, {1, 0}},      // beyond the rim it stays at full deflection
        {{100, 100}, {0.70711f, -0.70711f}},
        {{-60, -80}, {-0.6f, 0.8f}},
    };
    Hud hud;
    for (const StickCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // Touching down at a tenth of the offset keeps the first contact on the base even for the
        // 300 pixel case. It also shows that deflection counts from the base's centre: going from
        // 5 to 50 pixels has to read 0.5, not 0.45.
        hud.finger(1, kStick + Vector2{c.offset.x * 0.1f, c.offset.y * 0.1f}, PointerPhase::Began);
        hud.finger(1, kStick + c.offset, PointerPhase::Moved);
        EXPECT_NEAR(hud.stickAxes().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(hud.stickAxes().y, c.expected.y, 1e-4f);
        // Full deflection moves the knob by the radius, 100 canvas units.
        EXPECT_NEAR(hud.knob().x, c.expected.x * 100, 1e-2f);
        EXPECT_NEAR(hud.knob().y, c.expected.y * 100, 1e-2f) << "the knob sits at the deflection, canvas y up";
        // The cases share one Hud and one finger id, so the stick has to be released before the
        // next row starts.
        hud.finger(1, kStick + c.offset, PointerPhase::Ended);
        EXPECT_EQ(hud.stickAxes(), Vector2{}) << "released";
        EXPECT_EQ(hud.knob(), Vector2{});
    }
}

TEST(VirtualStick, TheFingerThatStartedItKeepsIt) {
    Hud hud;
    hud.finger(1, kStick + Vector2{50, 0}, PointerPhase::Began);
    hud.finger(2, kStick + Vector2{0, 50}, PointerPhase::Began);
    EXPECT_EQ(hud.stickAxes(), Vector2(0.5f, 0)) << "a second finger on the stick is ignored";
    // If this finger had any say, x would turn to -0.5.
    hud.finger(2, kStick + Vector2{-50, 0}, PointerPhase::Moved);
    EXPECT_EQ(hud.stickAxes(), Vector2(0.5f, 0));
    // The offset is (700, 80), about 704.6 long, so x is 700 / 704.6, roughly 0.9935 and within
    // the tolerance below.
    hud.finger(1, {900, 600}, PointerPhase::Moved);
    EXPECT_NEAR(hud.stickAxes().x, 0.9932f, 1e-3f) << "the owner steers it from anywhere on screen";
    hud.finger(2, kStick, PointerPhase::Ended);
    EXPECT_GT(hud.stickAxes().x, 0.99f) << "the other finger lifting changes nothing";
    hud.finger(1, {900, 600}, PointerPhase::Ended);
    EXPECT_EQ(hud.stickAxes(), Vector2{});
    // Twenty pixels up out of a radius of 100 gives 0.2, which shows the earlier owner was
    // forgotten when it lifted.
    hud.finger(3, kStick + Vector2{0, -20}, PointerPhase::Began);
    EXPECT_NEAR(hud.stickAxes().y, 0.2f, 1e-4f) << "free again for the next finger";
}

TEST(TouchControls, FingersWorkSeveralControlsAtOnce) {
    Hud hud;
    hud.finger(4, kStick + Vector2{0, -100}, PointerPhase::Began);
    hud.finger(5, kButton, PointerPhase::Began);
    EXPECT_TRUE(Input::getButton("Fire"));
    EXPECT_EQ(hud.stickAxes(), Vector2(0, 1));
    // The button covers x from 1040 to 1160 and y from 460 to 580, so this point is well outside
    // it.
    hud.finger(5, {700, 700}, PointerPhase::Moved);
    EXPECT_TRUE(Input::getButton("Fire")) << "held while its finger stays down, wherever it slides";
    hud.finger(5, {700, 700}, PointerPhase::Ended);
    EXPECT_FALSE(Input::getButton("Fire"));
    EXPECT_EQ(hud.stickAxes(), Vector2(0, 1));
}

TEST(TouchZone, DragsReadAsMotionPerFrameInDensityIndependentUnits) {
    Hud hud;
    Input::injectPointer(6, kLook, PointerPhase::Began);
    // A step between the two changes makes the touch-down and the drag land in different frames.
    hud.w.step();
    Input::injectPointer(6, kLook + Vector2{30, -10}, PointerPhase::Moved);
    hud.w.step(2);
    // The drag of 30 right and 10 up is scaled by 0.1 to give 3 and 1.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 1.0f) << "dragging up reads positive";
    hud.w.step();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "a resting finger does not turn the view";
    // The finger goes from 10 above its start to 20 below it. Motion counts from the last
    // position, so 30 pixels down reads -3; counting from the start would give -2.
    Input::injectPointer(6, kLook + Vector2{30, 20}, PointerPhase::Moved);
    hud.w.step(2);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -3.0f);
    // Lifting at the same spot adds no motion of its own.
    Input::injectPointer(6, kLook + Vector2{30, 20}, PointerPhase::Ended);
    hud.w.step(2);
    EXPECT_EQ(Input::getAxis("Mouse Y"), 0.0f);
}

// Fade is 0 while the knob is hidden and 1 while it is shown.
float knobFade(Hud& hud) { return hud.w.headless.find("Canvas/Stick/Knob")->getComponent<Graphic>()->fade(); }

TEST(TouchControls, HiddenWhileAGamepadIsInUseAndBackOnTouch) {
    SdlEvents sdl;
    Hud hud;
    VirtualGamepad pad;
    // This finger stays down while the pad takes over, so the stick is hidden in the middle of a
    // drag.
    hud.finger(1, kStick + Vector2{50, 0}, PointerPhase::Began);
    ASSERT_EQ(hud.stickAxes(), Vector2(0.5f, 0));
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    hud.w.step(2);
    ASSERT_TRUE(Input::gamepadActive());
    EXPECT_EQ(knobFade(hud), 0.0f);
    EXPECT_EQ(hud.stickAxes(), Vector2{}) << "a hidden stick lets go";
    // Lifts the first finger, still down from before, so the next touch stands alone.
    hud.finger(1, kStick, PointerPhase::Ended);

    hud.finger(2, kButton, PointerPhase::Began);
    EXPECT_FALSE(Input::gamepadActive());
    EXPECT_TRUE(Input::getButton("Fire")) << "the touch that brings the controls back works them";
    EXPECT_EQ(knobFade(hud), 1.0f);
}

}  // namespace
