// What the player's condition hands to the walker and reads back from it: the
// bullet-time speed, a stop on death and restart, the drowning voice, aiming
// refused while prone, and the use action held off while the hands are busy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/player/movement_fixture.h"

namespace {

using movement_test::MovementFixture;

class PlayerAndWalker : public MovementFixture {
protected:
    static engine::AssetRef<engine::AudioClip> tone(std::int16_t level) {
        return {"tone", engine::AudioClip::fromSamples(std::vector<std::int16_t>(2400, level), 1, 48000)};
    }
    void tap(const char* button) {
        hold(button, true);
        frames(1);
        hold(button, false);
        frames(1);
    }
    // The movement scene has no listener and the player no sound source.
    void giveThePlayerAVoice() {
        object("Main Camera").addComponent<engine::AudioListener>();
        engine::AudioSource* voice = object("Player").addComponent<engine::AudioSource>();
        voice->setSpatialBlend(0);
        player->otherfx = voice;
    }
    template <class Act>
    float loudestDuring(Act act) {
        world.audio().startRecording();
        act();
        frames(3);
        world.audio().stopRecording();
        float peak = 0;
        for (float s : world.audio().recording(0)) peak = std::fmax(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(PlayerAndWalker, BulletTimeSpeedsTheWalkerUpAndHandsTheNormalSpeedBack) {
    struct Case {
        float sloMoMoveSpeed, expected;
    };
    for (const Case c : {Case{2, 2}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.sloMoMoveSpeed);
        world.restart();  // each case in a world of its own
        load();
        player->sloMoMoveSpeed = c.sloMoMoveSpeed;
        tap("Bullet Time");
        EXPECT_TRUE(player->bulletTimeActive);
        EXPECT_FLOAT_EQ(walker->moveSpeedMult, c.expected);
        seconds(0.5);
        tap("Bullet Time");
        EXPECT_FALSE(player->bulletTimeActive);
        EXPECT_FLOAT_EQ(walker->moveSpeedMult, 1);
    }
}

TEST_F(PlayerAndWalker, DeathAndRestartDropTheStickAndCancelTheSprint) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "death");
        world.restart();  // each case in a world of its own
        load();
        stick(0, 1);
        hold("Sprint", true);
        seconds(0.5);
        ASSERT_TRUE(walker->canRun);
        ASSERT_GT(walker->inputY, 0);
        if (restart)
            player->RestartMap();
        else
            player->Die();
        EXPECT_EQ(walker->inputX, 0);
        EXPECT_EQ(walker->inputY, 0);
        EXPECT_TRUE(walker->cancelSprint);
        releaseAll();
    }
}

TEST_F(PlayerAndWalker, UnderWaterThePlayerCriesOutAndDiesWithTheDrowningVoice) {
    struct Case {
        bool holdingBreath;
        bool loud;  // the drowning clips are the loud ones
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.holdingBreath);
        world.restart();  // each case in a world of its own
        load();
        giveThePlayerAVoice();
        player->painDrown = player->dieDrown = tone(24000);
        player->painLittle = player->painBig = player->die = tone(3000);
        walker->holdingBreath = walker->drowning = c.holdingBreath;
        const float pain = loudestDuring([&] { player->ApplyDamage(5); });
        walker->holdingBreath = walker->drowning = c.holdingBreath;
        seconds(0.2);
        const float death = loudestDuring([&] { player->Die(); });
        for (const float peak : {pain, death}) {
            if (c.loud)
                EXPECT_GT(peak, 0.3f);
            else
                EXPECT_TRUE(peak > 0.02f && peak < 0.2f) << peak;
        }
    }
}

TEST_F(PlayerAndWalker, LyingProneTheZoomButtonDoesNotAim) {
    for (const bool prone : {false, true}) {
        SCOPED_TRACE(prone ? "prone" : "standing");
        world.restart();  // each case in a world of its own
        load();
        if (prone) {
            tap("Prone");
            ASSERT_TRUE(until([&] { return walker->prone; }, 2));
        }
        hold("Zoom", true);
        frames(5);
        EXPECT_EQ(player->zoomed, !prone);
        releaseAll();
    }
}

// A usable crate straight ahead within reach: the crosshair shows the pickup icon unless the hands are busy.
TEST_F(PlayerAndWalker, HoldingSomethingKeepsThePickupIconAway) {
    load({0, 0, 0}, "",
         R"({"name": "Crate", "tag": "Usable", "position": [0, 1.9, 1.6], "components": [{"type": "BoxCollider"}]})");
    player->pickupReticle = "hand";
    frames(2);
    EXPECT_TRUE(player->crosshairTextureState);
    walker->holdingObject = true;
    frames(2);
    EXPECT_FALSE(player->crosshairTextureState);
    walker->holdingObject = false;
    frames(2);
    EXPECT_TRUE(player->crosshairTextureState);
}

}  // namespace
