// What the player puts on the HUD: the pain flash and level fade timelines, the
// read-outs, the hit marker, the crosshair colour, the survival and wave read-outs and
// the damage indicator toward an attacker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/damage_indicator/damage_indicator_hud.h"
#include "player/health_text.h"
#include "player/level_load_fade.h"
#include "player/pain_fade.h"
#include "player/warmup_text.h"
#include "player/wave_text.h"
#include "state/layers.h"
#include "state/pref_store.h"
#include "tests/player/player_fixture.h"

namespace {

using engine::Time;

class Hud : public player_test::PlayerFixture {};

TEST_F(Hud, PainFlashFadesFasterThanItsLengthAndRunsThreeLengths) {
    load();
    auto& pain = component<PainFade>("Pain");
    object("Pain").setActive(true);
    const float start = Time::time();
    pain.startRoutine(pain.FadeIn({1, 0, 0, 1.4f}, 0.75f));  // an alpha above 1 counts as 1
    // No frame has run since the start, so the routine must have set the red in its first step;
    // the scene's own value is 0.8.
    EXPECT_FLOAT_EQ(component<engine::Image>("Pain").color.r, 1);
    // Counted with the fade already running, so its end shows as one less.
    const std::size_t routines = headless.world().routines().count();
    struct Case {
        float at;
    };
    for (const Case c : {Case{0.1f}, Case{0.3f}, Case{0.6f}, Case{0.7f}}) {
        while (Time::time() - start < c.at) frame();
        // The timer ran one frame ahead of the clock: the flash starts with its first step.
        const float timer = 1.15f * (Time::time() - start + 1.0f / 60);
        // The clock may overshoot the case by part of a frame, so the expectation uses the real
        // time. At 0.3 s the timer is 1.15 * 0.317 = 0.364 and the alpha about 0.51; at 0.7 s the
        // timer is past 0.75 and the clamp gives 0.
        EXPECT_NEAR(imageAlpha("Pain"), std::fmax(0.0f, 1 - timer / 0.75f), 0.01f) << c.at;
    }
    headless.advance(1.2);  // 3 x 0.75 / 1.15 = 1.96 s in all
    // About 1.9 s have passed, just short of the end; the next 0.2 s go beyond it.
    EXPECT_EQ(headless.world().routines().count(), routines);
    headless.advance(0.2);
    EXPECT_EQ(headless.world().routines().count(), routines - 1);
    EXPECT_FLOAT_EQ(imageAlpha("Pain"), 0);
}

TEST_F(Hud, AHitFlashesThePainColourWithUpToATenthMoreAlpha) {
    load();
    EXPECT_FALSE(object("Pain").activeSelf());
    EXPECT_FLOAT_EQ(player->PainColor.a, 0.5f);
    player->ApplyDamage(5);
    EXPECT_TRUE(object("Pain").activeSelf());
    EXPECT_GE(player->painFadeColor.a, 0.5f);
    EXPECT_LE(player->painFadeColor.a, 0.6f);
    frame();
    // Below the 0.5 that the flash starts from at least, because the fade has already begun to
    // take alpha away.
    EXPECT_GT(imageAlpha("Pain"), 0.4f);
}

TEST_F(Hud, TheLevelFadesInFromBlackAfterItSettlesAndARestartFadesOutAndReloads) {
    load();
    ASSERT_TRUE(object("Fade").activeSelf());
    EXPECT_EQ(object("Fade").layer(), layer::Fade);
    EXPECT_EQ(component<engine::Image>("Fade").color, engine::Color::black());
    // The image stays fully black for about 0.8 s before the fade begins, so nothing may have
    // changed yet.
    headless.advance(0.7);
    EXPECT_FLOAT_EQ(imageAlpha("Fade"), 1);
    headless.advance(0.85);  // 0.75 s into the 1.5 s fade
    EXPECT_NEAR(imageAlpha("Fade"), 0.5f, 0.05f);
    // By now 2.35 s have been stepped since load(), which covers the wait and the 1.5 s fade, so
    // the fade object must have been switched off again.
    headless.advance(0.8);
    EXPECT_FALSE(object("Fade").activeSelf());

    // Capturing starts before the restart so that the loader's message is caught whenever it
    // comes.
    engine::log::Capture log;
    player->RestartMap();
    EXPECT_TRUE(player->restarting);
    EXPECT_TRUE(object("Fade").activeSelf());
    EXPECT_LT(imageAlpha("Fade"), 0.02f);  // from clear, one frame's step at once
    // Fading out takes about 1.2 s: half black after 0.6 s, and fully black once another 0.7 s
    // have passed.
    headless.advance(0.6);
    EXPECT_NEAR(imageAlpha("Fade"), 0.5f, 0.05f);
    headless.advance(0.7);
    EXPECT_FLOAT_EQ(imageAlpha("Fade"), 1);
    // The test scene has no file to reload from: the request shows in the loader's complaint.
    EXPECT_TRUE(log.contains("Test")) << ::testing::PrintToString(log.lines());
}

TEST_F(Hud, RestartFreezesBulletTimeAndPutsTheClockBackToNormal) {
    load();
    player->bulletTimeActive = true;
    headless.advance(0.5);
    ASSERT_LT(Time::timeScale(), 1);
    player->RestartMap();
    // Checked without a frame in between: RestartMap() itself has to set the scale.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    const float step = Time::fixedDeltaTime();
    // Bullet time was switched on before the restart, so any easing that still went on would move
    // the scale or the physics step during this half second.
    headless.advance(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
}

TEST_F(Hud, ReadoutsShowTheirNumbersAndHideWhatIsSwitchedOff) {
    load(R"(, "hitPoints": 75.5)");
    EXPECT_EQ(text("Health"), "75.5");  // start-up hands over the value as it is
    EXPECT_EQ(component<engine::Text>("Health").color, (engine::Color{0.2f, 0.8f, 1}));
    // Hunger and thirst are off unless the player's fields ask for them, and the shadow copy
    // follows its read-out.
    EXPECT_FALSE(object("Hunger").activeSelf());
    EXPECT_FALSE(object("Thirst Shadow").activeSelf());
    EXPECT_TRUE(object("HUD").activeSelf());

    auto& readout = component<HealthText>("Health");
    readout.showNegativeHP = false;
    readout.healthGui = -12;
    frame();
    EXPECT_EQ(text("Health"), "0");
    readout.showNegativeHP = true;
    // The value changes along with the flag, so the read-out has a new number to draw.
    readout.healthGui = -13;
    frame();
    EXPECT_EQ(text("Health"), "-13");
}

TEST_F(Hud, HealthReadoutCanBeHidden) {
    load(R"(, "showHealth": false, "usePlayerThirst": true)");
    EXPECT_FALSE(object("Health").activeSelf());
    EXPECT_FALSE(object("Health Shadow").activeSelf());
    EXPECT_TRUE(object("Thirst").activeSelf());
    EXPECT_EQ(text("Thirst"), "Thirst : 0");
}

TEST_F(Hud, WaveReadoutsShowOnlyInWaveSurvival) {
    struct Case {
        int gameType;
        bool shown;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        // Written before load() because the player starts within it and the read-outs are already
        // judged right after.
        pref::write(pref::GameType, c.gameType);
        load();
        for (const char* name : {"Wave", "Wave Shadow", "Warmup", "Warmup Shadow"})
            EXPECT_EQ(object(name).activeSelf(), c.shown) << name << " in game type " << c.gameType;
        // Each case loads the same names again, so the old scene has to go first or a lookup could
        // find its objects.
        headless.world().unloadScene(*headless.world().activeScene());
    }
}

TEST_F(Hud, TheWaveReadoutShowsTheWaveAndWhatRemainsFromItsFirstFrame) {
    pref::write(pref::GameType, 2);
    load();
    EXPECT_EQ(text("Wave"), "Wave 0 - Remaining : 0") << "nothing set yet, drawn all the same";
    EXPECT_EQ(component<engine::Text>("Wave").color, (engine::Color{1, 0.85f, 0.3f}));
    auto& readout = component<WaveText>("Wave");
    readout.waveGui = 3;
    readout.waveGui2 = 7;
    frame();
    EXPECT_EQ(text("Wave"), "Wave 3 - Remaining : 7");
    // Only the second number changes here: that alone must be enough to redraw the line.
    readout.waveGui2 = 6;
    frame();
    EXPECT_EQ(text("Wave"), "Wave 3 - Remaining : 6");
}

TEST_F(Hud, TheWarmupReadoutCountsInWholeSecondsHalvesToEvenOrShowsABanner) {
    pref::write(pref::GameType, 2);
    load();
    auto& readout = component<WarmupText>("Warmup");
    struct Case {
        float warmupGui;
        bool waveBegins;
        bool waveComplete;
        const char* shown;
    };
    // Halves go to the even neighbour: 29.5 shows 30, 28.5 shows 28 and 0.5 shows 0, while -0.4
    // shows 0 without a minus sign. A completed wave wins over both the incoming banner and the
    // countdown. Each case differs in warmupGui from the one before, which the read-out needs in
    // order to redraw.
    for (const Case c : {Case{30, false, false, "Warmup Time : 30"}, Case{29.5f, false, false, "Warmup Time : 30"},
                         Case{28.5f, false, false, "Warmup Time : 28"}, Case{3.49f, false, false, "Warmup Time : 3"},
                         Case{0.5f, false, false, "Warmup Time : 0"}, Case{-0.4f, false, false, "Warmup Time : 0"},
                         Case{-1, true, false, "INCOMING WAVE"}, Case{-2, true, true, "WAVE COMPLETE"},
                         Case{30, false, true, "WAVE COMPLETE"}}) {
        readout.warmupGui = c.warmupGui;
        readout.waveBegins = c.waveBegins;
        readout.waveComplete = c.waveComplete;
        frame();
        EXPECT_EQ(text("Warmup"), c.shown) << c.warmupGui << " " << c.waveBegins << c.waveComplete;
        EXPECT_EQ(component<engine::Text>("Warmup").color, (engine::Color{1, 0.85f, 0.3f}));
    }
    readout.waveComplete = false;
    frame();
    EXPECT_EQ(text("Warmup"), "WAVE COMPLETE") << "a flag alone waits for the next countdown value";
    // 29.9 rounds to the same 30 as before, yet it is a new value, so the text is drawn again and
    // the banner goes.
    readout.warmupGui = 29.9f;
    frame();
    EXPECT_EQ(text("Warmup"), "Warmup Time : 30");
}

TEST_F(Hud, TheHitMarkerShowsForAFractionOfASecondPerHit) {
    load();
    auto& marker = component<engine::Image>("Hitmarker");
    auto& tick = component<engine::Image>("Hitmarker Tick");
    // The marker is hidden by disabling its images, so the child tick has to be checked as well as
    // the marker itself.
    EXPECT_FALSE(marker.enabled());
    EXPECT_FALSE(tick.enabled());
    player->UpdateHitTime();
    frame();
    EXPECT_TRUE(marker.enabled());
    EXPECT_TRUE(tick.enabled());
    EXPECT_TRUE(player->hitMarkerState);
    EXPECT_FLOAT_EQ(marker.color.a, 0.7f);
    // With the frame before it this makes about 0.27 s after the hit, and the next step about 0.37
    // s; the marker's time must run out between the two.
    headless.advance(0.25);
    EXPECT_TRUE(marker.enabled());
    headless.advance(0.1);
    EXPECT_FALSE(marker.enabled());
    EXPECT_FALSE(tick.enabled());
    EXPECT_FALSE(player->hitMarkerState);
}

TEST_F(Hud, CrosshairKeepsItsOwnAlphaUnlessItIsSwitchedOff) {
    load();
    EXPECT_FLOAT_EQ(imageAlpha("Crosshair"), 0.6f);
    // The scene gives this image no sprite, so the path can only have come from the player's
    // aimingReticle field.
    EXPECT_EQ(component<engine::Image>("Crosshair").sprite, "ui/aim.png");
    player->crosshairEnabled = false;
    frame();
    // Switching the crosshair off shows in its alpha.
    EXPECT_FLOAT_EQ(imageAlpha("Crosshair"), 0);
}

TEST_F(Hud, AHitWithAnAttackerPointsTheDamageIndicatorAtIt) {
    load("", R"({"name": "Indicator HUD", "components": [{"type": "DamageIndicatorHud", "radius": 100}]},
                {"name": "Sniper", "position": [-20, 1.6, 0]})");
    // The camera stands at x = 0 and looks along +z, so an object at x = -20 is straight to the
    // left, and a radius of 100 puts its marker at (-100, 0).
    auto& indicator = component<platform::DamageIndicatorHud>("Indicator HUD");
    player->ApplyDamage(5);
    EXPECT_TRUE(indicator.markers().empty());  // no attacker, no marker
    ASSERT_EQ(platform::damageIndicator(), static_cast<platform::DamageIndicator*>(&indicator));
    player->ApplyDamage(5, &object("Sniper").transform());
    frame();
    ASSERT_EQ(indicator.markers().size(), 1u);
    const auto& marker = indicator.markers().front();
    EXPECT_TRUE(marker.live);
    // To the left; the hit's view kick turns the camera a little.
    EXPECT_NEAR(marker.rect->anchoredPosition.x, -100, 1);
    // The view kick moves y far more than x: a turn of 5.7 degrees shifts y by about 10 but x by
    // only 0.5, hence the wider tolerance here.
    EXPECT_NEAR(marker.rect->anchoredPosition.y, 0, 10);
}

}  // namespace
