// The in-level screens and controls: pause and resume, the loading bar, the
// message panel, the auto-fire switch and the turning sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "state/pref_store.h"
#include "state/pref_text.h"
#include "tests/game/level_fixture.h"

namespace level_test {
namespace {

using Screens = LevelFixture;

// The stored setting is off, so volume 1 at the end comes from OnResume(), which the button calls.
// The cover lasts 3 real seconds while time is stopped, and its end must not start time again.
TEST_F(Screens, PauseCoversForTheAdvertAndTheResumeButtonTurnsSoundOnWhateverTheSetting) {
    pref::write(pref::Music, "False");
    startLevel();
    ASSERT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    mark();
    level().OnPause();
    EXPECT_TRUE(active("Pause Panel"));
    EXPECT_TRUE(active("Loading Screen"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    at(3.0 - kMargin);
    EXPECT_TRUE(active("Loading Screen"));
    at(3.0 + kMargin);
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_TRUE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the pause holds until resumed";

    click("Resume Button");
    EXPECT_FALSE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// Reads the bar late in each frame, after the routines have set it.
class FillWatcher : public engine::Component {
public:
    void onLateUpdate() override { seen->push_back(object().getComponent<engine::Image>()->fillAmount); }
    // Not owned. It must be set before the next late update, and the vector must live until the
    // component is gone.
    std::vector<float>* seen = nullptr;
};

TEST_F(Screens, TheLoadingBarRisesToFullWhileTheNextSceneLoads) {
    startLevel();
    engine::Ref<GameController> leaving = &level();
    std::vector<float> seen;
    object("Loading Fill").addComponent<FillWatcher>()->seen = &seen;
    level().OnRestart();
    EXPECT_TRUE(active("Loading Screen"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Ends when the old controller is destroyed; 400 frames is the limit in case the load does not
    // finish.
    for (int frame = 0; frame < 400 && leaving; ++frame) headless().step();
    ASSERT_FALSE(leaving) << "the level was reloaded";
    EXPECT_TRUE(GameController::Instance_.get());
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1);
    // A value strictly between 0 and 1 shows that the bar moved gradually and did not jump from
    // empty to full.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float f) { return f > 0 && f < 1; }));
}

// Two messages share one panel, each with its own 2-second wait: the first runs from 0 to 2, the
// second from 1 to 3. The first hides the panel at 2 although the second has a second left, and
// the second's callback still comes at 3.
TEST_F(Screens, ASecondMessageOverwritesTheFirstWhoseEndHidesThePanel) {
    startLevel();
    int firstDone = 0;
    int secondDone = 0;
    mark();
    level().startRoutine(level().ShowDialogue("Wave Number 1", [&] { ++firstDone; }));
    EXPECT_TRUE(active("Dialog Panel"));
    EXPECT_EQ(text("Dialog Text"), "Wave Number 1");

    at(1);
    level().startRoutine(level().ShowDialogue("Wave 1 Ended", [&] { ++secondDone; }));
    EXPECT_EQ(text("Dialog Text"), "Wave 1 Ended");

    at(2 - kMargin);
    EXPECT_TRUE(active("Dialog Panel"));
    at(2 + kMargin);
    EXPECT_FALSE(active("Dialog Panel"));
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 0);
    at(3 + kMargin);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(active("Dialog Panel"));
}

TEST_F(Screens, AMessageWaitsInGameTime) {
    startLevel();
    engine::Time::setTimeScale(0);
    level().startRoutine(level().ShowDialogue("Paused", {}));
    headless().advance(3);
    EXPECT_TRUE(active("Dialog Panel"));
    engine::Time::setTimeScale(1);
    // None of the 3 stopped seconds counted, so the full 2 seconds are still to run.
    headless().advance(2 + kMargin);
    EXPECT_FALSE(active("Dialog Panel"));
}

// An absent value counts as on, so the first press stores "False". Only the exact text "True" is
// on, so "true" counts as off and the press turns it on.
TEST_F(Screens, TheAutoFireButtonFlipsTheStoredSwitch) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* after;
    } cases[] = {{nullptr, "False"}, {"True", "False"}, {"False", "True"}, {"true", "True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        open();
        if (c.stored) pref::write(pref::AutoFire, c.stored);
        startLevel();
        level().AutoFireSetting();
        const bool on = pref::isTrue(c.after);
        EXPECT_EQ(pref::read(pref::AutoFire), c.after);
        EXPECT_EQ(GameController::autofireflag, on);
        EXPECT_EQ(active("Auto Fire Sprite"), on);
        level().AutoFireSetting();
        EXPECT_EQ(GameController::autofireflag, !on);
        EXPECT_EQ(active("Auto Fire Sprite"), !on);
    }
}

TEST_F(Screens, TheSkyTurnsWithGameTimeAndStandsStillWhilePaused) {
    auto sky = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
    engine::RenderSettings::setSkybox(sky);
    startLevel();
    headless().advance(2);
    // The angle is 1.5 times the game time; after 2 seconds that is about 3, and the 2.9 bound
    // below rules out a sky that did not turn.
    EXPECT_NEAR(sky->getFloat("_Rotation"), 1.5f * engine::Time::time(), 1e-4f);
    EXPECT_GT(sky->getFloat("_Rotation"), 2.9f);

    level().OnPause();
    const float paused = sky->getFloat("_Rotation");
    headless().advance(1);
    EXPECT_FLOAT_EQ(sky->getFloat("_Rotation"), paused);
}

}  // namespace
}  // namespace level_test
