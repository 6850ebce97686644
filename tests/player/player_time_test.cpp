// The player owns the time scale during play: bullet time eases it and ties the
// physics step to it, pause and the in-game menu freeze it and give it back.
#include <gtest/gtest.h>

#include "engine/core/component_type.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "player/main_menu.h"
#include "tests/player/player_fixture.h"

namespace {

using engine::Time;

class TimeControl : public player_test::PlayerFixture {
protected:
    // One frame down and one frame up, so that a following tap counts as a new press. Its effects
    // have had two frames by the time it returns.
    void tap(const char* button) {
        engine::Input::setVirtualButton(button, true);
        frame();
        engine::Input::setVirtualButton(button, false);
        frame();
    }
};

TEST_F(TimeControl, BulletTimeEasesDownAndBackWithThePhysicsStepTiedToTheScale) {
    load();
    const float initialStep = player->initialFixedTime;
    EXPECT_FLOAT_EQ(initialStep, 0.02f);
    engine::Input::setVirtualButton("Bullet Time", true);
    frame();
    // Released without another frame, so the loop below follows the easing from close to its
    // start.
    engine::Input::setVirtualButton("Bullet Time", false);
    ASSERT_TRUE(player->bulletTimeActive);

    float previous = Time::timeScale();
    int frames = 0;
    // The frame limit keeps the test from hanging if the scale never arrives.
    while (previous > 0.35f && frames < 600) {
        frame();
        ++frames;
        const float now = Time::timeScale();
        // The step follows the scale that the frame began with, so it is compared with the
        // previous value: at a scale of 0.5 it is 0.02 * 0.5 = 0.01.
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), initialStep * previous);
        // The easing runs on scaled time and so slows down with the game: from 0.8 one frame may
        // take off at most 3 * 0.8 / 60 = 0.04.
        EXPECT_LE(previous - now, 3 * previous / 60 + 1e-5f);  // at most 3 per scaled second
        EXPECT_LT(now, previous);
        previous = now;
    }
    EXPECT_FLOAT_EQ(previous, 0.35f);
    // Gives the physics step time to catch up with the scale and shows that the scale holds at its
    // target.
    frame(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), initialStep * 0.35f);

    tap("Bullet Time");
    EXPECT_FALSE(player->bulletTimeActive);
    float rising = Time::timeScale();
    for (frames = 0; Time::timeScale() < 1 && frames < 600; ++frames) {
        frame();
        const float now = Time::timeScale();
        // Within 0.05 of normal speed it snaps, otherwise it climbs by at most 3 per scaled second.
        if (now < 1) {
            EXPECT_LE(now - rising, 3 * rising / 60 + 1e-5f);
        } else {
            // The last frame may climb and snap at once: from 0.94 the limit is 0.05 + 0.047 =
            // 0.097, and the remaining 0.06 fits.
            EXPECT_LE(1 - rising, 0.05f + 3 * rising / 60);
        }
        rising = now;
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The step trails the scale by one frame, so it is back to its initial value only after this
    // one.
    frame();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), initialStep);
}

TEST_F(TimeControl, BulletTimeStartedWhileActiveDoesNotStack) {
    load();
    player->startRoutine(player->ActivateBulletTime(1));
    // The second start asks for 5 s but must not lengthen the first: bullet time still ends after
    // about 1.1 s.
    player->startRoutine(player->ActivateBulletTime(5));
    EXPECT_TRUE(player->bulletTimeActive);
    const float start = Time::time();
    while (player->bulletTimeActive && Time::time() < start + 10) frame();
    EXPECT_NEAR(Time::time() - start, 1.1f, 0.1f);
    EXPECT_FALSE(player->bulletTimeActive);
}

TEST_F(TimeControl, PauseFreezesAndRestoresTheScaleItFound) {
    load();
    player->bulletTimeSpeed = 0.5f;
    // Setting the flag directly starts the easing without a button press or a routine that would
    // end it.
    player->bulletTimeActive = true;
    while (Time::timeScale() > 0.5f) frame();
    tap("Pause");
    EXPECT_TRUE(player->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The scale found on pausing is kept here, and the second tap gives it back instead of normal
    // speed.
    EXPECT_FLOAT_EQ(player->pauseTime, 0.5f);
    const float frozenStep = Time::fixedDeltaTime();
    // If the step went on following the scale it would drop to 0 during these frames.
    frame(30);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), frozenStep);  // a frozen game keeps its physics step
    tap("Pause");
    EXPECT_FALSE(player->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeControl, PauseInsideTheMenuRestoresThePauseScaleAndClosingTheMenuTheMenuScale) {
    load(R"(, "MainMenuComponent": "menu", "allowBulletTime": false)",
         R"({"id": "menu", "name": "Menu", "components": [{"type": "MainMenu"}]})");
    auto& menu = component<MainMenu>("Menu");
    EXPECT_FALSE(menu.enabled()) << "the menu starts closed";
    // Bullet time is not allowed in this scene, so this value stands until the menu opens. It is
    // neither 0 nor 1, which makes it plain that the stored scale comes back.
    Time::setTimeScale(0.8f);
    tap("Main Menu");
    EXPECT_TRUE(menu.enabled());
    EXPECT_TRUE(player->menuDisplayed);
    EXPECT_FLOAT_EQ(player->menuTime, 0.8f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    tap("Pause");  // the game is already frozen: pause gives back its own (never stored) scale
    EXPECT_FALSE(player->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    // The pause tap in between must not have touched the menu's stored 0.8.
    tap("Main Menu");
    EXPECT_FALSE(menu.enabled());
    EXPECT_FALSE(player->menuDisplayed);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(TimeControl, AMenuThatMayNotBeUsedNeverOpens) {
    load(R"(, "MainMenuComponent": "menu", "allowBulletTime": false)",
         R"({"id": "menu", "name": "Menu", "components": [{"type": "MainMenu", "useMainMenu": false}]})");
    // Neither the menu nor the player's own flag may react, and the game must not freeze behind a
    // menu that is not there.
    tap("Main Menu");
    EXPECT_FALSE(component<MainMenu>("Menu").enabled());
    EXPECT_FALSE(player->menuDisplayed);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControl, PauseIsIgnoredWhenItMayNotHideTheCursor) {
    load(R"(, "pauseHidesCursor": false)");
    // With pauseHidesCursor off the button has no effect at all, so the scale stays at 1.
    tap("Pause");
    EXPECT_FALSE(player->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControl, StartUpSwitchesOffTheLayerPairsThatMustNotCollide) {
    load();
    const int ignored[][2] = {{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}};
    for (const auto& pair : ignored) {
        EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(pair[0], pair[1])) << pair[0] << "/" << pair[1];
        // Ignoring a pair must hold whichever layer is named first.
        EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(pair[1], pair[0])) << pair[1] << "/" << pair[0];
    }
    // The counterpart: these pairs must go on colliding. Layer 8, for instance, ignores 11 but
    // still meets 0 and itself, while 11 ignores 12 but still meets 13.
    const int colliding[][2] = {{11, 0}, {11, 13}, {13, 13}, {8, 8}, {8, 0}, {12, 0}};
    for (const auto& pair : colliding)
        EXPECT_FALSE(engine::Physics::getIgnoreLayerCollision(pair[0], pair[1])) << pair[0] << "/" << pair[1];
}

}  // namespace
