// A badge switched on hides itself again after its time, counted from each switch-on.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/game_object_off.h"
#include "tests/support/headless_world.h"

namespace {

// Loads a badge that starts switched on with a Time of 1, advances the headless clock to just
// before and just after that second, and reads activeSelf each time.
class GameObjectOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
            {"name": "Badge", "components": [{"type": "GameObjectOff", "Time": 1}]}]})").empty());
        badge = w.find("Badge");
        ASSERT_NE(badge, nullptr);
    }

    testing_support::HeadlessWorld w;
    engine::Object* badge = nullptr;
};

TEST_F(GameObjectOffTest, SwitchesOffAfterItsTimeEachTimeItIsSwitchedOn) {
    w.advance(0.9);
    EXPECT_TRUE(badge->activeSelf());
    w.advance(0.2);
    EXPECT_FALSE(badge->activeSelf());

    badge->setActive(true);
    w.advance(0.9);
    EXPECT_TRUE(badge->activeSelf());
    w.advance(0.2);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(GameObjectOffTest, ASwitchOnAfterAnEarlySwitchOffGetsTheWholeTimeAgain) {
    w.advance(0.6);
    badge->setActive(false);
    badge->setActive(true);
    w.advance(0.6);  // past the first switch-on's second
    // 1.2 s have passed since the load but only 0.6 s since the second switch-on, so a countdown
    // left running from the first would already have hidden the badge.
    EXPECT_TRUE(badge->activeSelf());
    w.advance(0.5);
    // Now 1.1 s from the second switch-on.
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
