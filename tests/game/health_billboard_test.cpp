// The floating health bar over a soldier: hidden until a hit, fading through the
// second half of its time and hiding at its end, reset by each new hit, the bar
// sized by the health left and the trailing bar catching up at its own speed.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/health_billboard_manager.h"
#include "tests/support/headless_world.h"

namespace {

// Builds a one-unit-wide bar from scene text, its three images bound by id to the
// HealthBillboardManager, and drives it through hit, which shows the bar and then sets the health.
// The tests advance the clock and read the alpha and width of the child images. Fill and trail
// have their pivot on the left edge, so a smaller width shortens them from the right.
constexpr const char* kBar = R"({"objects": [
  {"name": "Health Bar", "components": [
     {"type": "Canvas", "renderMode": "WorldSpace", "worldScale": 1},
     {"type": "RectTransform", "sizeDelta": [1, 0.1]},
     {"type": "HealthBillboardManager", "hud": "frame", "bar": "fill", "followbar": "trail"}],
   "children": [
     {"id": "frame", "name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 0.8]}]},
     {"id": "trail", "name": "Trail", "components": [
        {"type": "RectTransform", "pivot": [0, 0.5], "sizeDelta": [1, 0.1]}, {"type": "Image", "color": [1, 1, 0, 1]}]},
     {"id": "fill", "name": "Fill", "components": [
        {"type": "RectTransform", "pivot": [0, 0.5], "sizeDelta": [1, 0.1]}, {"type": "Image", "color": [1, 0, 0, 0.9]}]}]}]})";

class HealthBillboard : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerUiComponents();
        const auto errors = w.loadSceneJson(kBar);
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const auto& o : w.world().activeScene()->objects())
            if (o->name() == "Health Bar") root = o.get();
        ASSERT_NE(root, nullptr);
        billboard = root->getComponent<HealthBillboardManager>();
        // With a total of 100, the health passed to hit reads as a percentage of the bar's width.
        billboard->totalHealth = 100;
    }
    float alpha(const char* part) { return child(part).getComponent<engine::Image>()->color.a; }
    float width(const char* part) { return child(part).getComponent<engine::RectTransform>()->sizeDelta.x; }
    // Looks at direct children only, and throws on an unknown name so that alpha and width always
    // have an object to read.
    engine::Object& child(const char* part) {
        for (engine::Transform* c : root->transform().children())
            if (c->object().name() == part) return c->object();
        throw std::runtime_error(part);
    }
    void hit(float healthLeft) {
        billboard->SetVisible();
        billboard->UpdateHealthBar(healthLeft);
    }

    // Declared before the UI system that is built on it: members are destroyed in reverse, so the
    // world outlives it.
    testing_support::HeadlessWorld w;
    engine::UiSystem ui{w.world()};
    engine::Object* root = nullptr;
    HealthBillboardManager* billboard = nullptr;
};

TEST_F(HealthBillboard, HiddenUntilHitThenFadesOutInTheSecondHalfAndHides) {
    w.step(2);
    EXPECT_FALSE(root->activeSelf());
    hit(100);
    EXPECT_TRUE(root->activeSelf());
    w.advance(0.95);
    EXPECT_FLOAT_EQ(alpha("Fill"), 0.9f);
    w.advance(0.55);  // 1.5 s: half way through the fade
    // Half of the fill's own 0.9 alpha, as the fade runs from 1 s to 2 s.
    EXPECT_NEAR(alpha("Fill"), 0.45f, 0.03f);
    EXPECT_NEAR(alpha("Frame"), 0.45f, 0.03f) << "the frame fades with the bar's colour";
    w.advance(0.45);
    EXPECT_TRUE(root->activeSelf());
    w.advance(0.1);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(HealthBillboard, ANewHitBringsBackTheFullColourAndTheWholeTime) {
    hit(80);
    w.advance(1.6);
    ASSERT_LT(alpha("Fill"), 0.5f);
    hit(60);
    EXPECT_FLOAT_EQ(alpha("Fill"), 0.9f);
    EXPECT_FLOAT_EQ(alpha("Trail"), 1);
    // The scene gave the frame 0.8, so 0.9 can only have come from the fill's colour.
    EXPECT_FLOAT_EQ(alpha("Frame"), 0.9f) << "the frame takes the bar's colour";
    w.advance(1.9);
    // 3.5 s after the first hit, 1.9 s after the second.
    EXPECT_TRUE(root->activeSelf()) << "hidden 2 s after the last hit, not the first";
}

TEST_F(HealthBillboard, TheBarShowsTheHealthLeftAndTheTrailCatchesUpAtItsSpeed) {
    hit(40);
    EXPECT_FLOAT_EQ(width("Fill"), 0.4f);
    EXPECT_FLOAT_EQ(width("Trail"), 1);
    w.advance(0.5);
    // 1 - 0.5 s * 0.5 = 0.75.
    EXPECT_NEAR(width("Trail"), 0.75f, 0.02f);  // 0.5 units a second
    billboard->decayDuration = 100;             // keep it shown while the trail runs on
    hit(0);
    w.advance(2.5);
    // Even a full trail is used up in 2 s at this speed, so 2.5 s would take the width below zero
    // if it were not held there.
    EXPECT_FLOAT_EQ(width("Trail"), 0) << "never past nothing";
}

}  // namespace
