// Damage, death and the hand-over to the level's failure sequence, healing,
// regeneration, hunger and thirst, and the pain sounds, through the player's
// damage entry on a loaded HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "tests/player/player_fixture.h"

namespace {

// Counts the "Die" messages the player object receives.
class DeathWitness : public engine::Component {
public:
    // Registering the operation lets a message sent by name reach this component, which sits next
    // to FPSPlayer on the same object. Direct calls to the player's own Die are not counted, and
    // the tests use that to tell the two routes apart.
    static void describe(engine::TypeBuilder<DeathWitness>& t) { t.operation("Die", &DeathWitness::Die); }
    void Die() { ++deaths; }
    int deaths = 0;
};
ENGINE_REGISTER_COMPONENT(DeathWitness);

class Health : public player_test::PlayerFixture {};

TEST_F(Health, DamageBelowOneKillsAndTheReadoutRoundsHalvesToEven) {
    struct Case {
        float start, damage, left;
        const char* shown;
        bool dead;
    };
    // The limit is one point: exactly 1 left is alive, while 0.5 is dead and reads "0". Halves go
    // to the even neighbour, so 87.5 shows 88 but 86.5 shows 86.
    const Case cases[] = {
        {100, 30, 70, "70", false},       {100, 99, 1, "1", false},         {100, 99.5f, 0.5f, "0", true},
        {100, 12.5f, 87.5f, "88", false}, {100, 13.5f, 86.5f, "86", false}, {20, 25, -5, "-5", true},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " - " << c.damage);
        // Setting the health directly also revives the player: the row after the fatal 99.5 hit
        // expects a living one, so dead has to follow the health and not a flag that stays set.
        player->hitPoints = c.start;
        player->ApplyDamage(c.damage);
        frame();
        EXPECT_FLOAT_EQ(player->hitPoints, c.left);
        EXPECT_EQ(player->dead(), c.dead);
        EXPECT_EQ(text("Health"), c.shown);
        EXPECT_EQ(text("Health Shadow"), c.shown);
        if (c.dead) {
            player->ApplyDamage(40);  // a dead player takes no more damage
            EXPECT_FLOAT_EQ(player->hitPoints, c.left);
        }
    }
}

TEST_F(Health, ReadoutColourFollowsTheHealthLeft) {
    load();
    const engine::Color own{0.2f, 0.8f, 1};
    struct Case {
        float damage;
        engine::Color color;
    };
    // The hits add up, since nothing resets the health between rows: 100 falls to 50, then 40,
    // then 25.
    const Case cases[] = {{50, own}, {10, engine::Color::yellow()}, {15, engine::Color::red()}};
    for (const Case& c : cases) {
        player->ApplyDamage(c.damage);
        EXPECT_EQ(component<engine::Text>("Health").color, c.color) << player->hitPoints;
    }
}

TEST_F(Health, ADeadPlayerIsForcedToZeroWhenNegativeHealthIsHidden) {
    load(R"(, "showHpUnderZero": false)");
    player->ApplyDamage(120);
    EXPECT_FLOAT_EQ(player->hitPoints, -20);
    // The fatal hit itself leaves -20. It is the next hit on the dead player that sets the health
    // to 0, without subtracting its own point.
    player->ApplyDamage(1);
    EXPECT_FLOAT_EQ(player->hitPoints, 0);
}

TEST_F(Health, InvulnerabilityRecordsTheHitButKeepsTheHealth) {
    load(R"(, "invulnerable": true)");
    // Some time passes first, so the recorded moment of the hit differs from the moment of
    // loading.
    headless.advance(1);
    player->ApplyDamage(500);
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
    EXPECT_FLOAT_EQ(player->timeLastDamaged, engine::Time::time());
    EXPECT_TRUE(object("Pain").activeSelf());
}

TEST_F(Health, HealingIsCappedAndANegativeAmountIsAHitUnlessItIsHungerOrThirst) {
    struct Case {
        float start, amount;
        bool hungryThirsty;
        float after;
        bool painFlash;
    };
    // 180 + 50 stops at 200, and 100 + 20 = 120 shows that the cap lies above the starting health.
    // A loss of 5 costs the same either way, but only the one not marked as hunger or thirst
    // flashes. At 0.5 the player counts as dead and cannot be healed.
    const Case cases[] = {
        {180, 50, false, 200, false}, {100, 20, false, 120, false},   {100, -5, false, 95, true},
        {100, -5, true, 95, false},   {0.5f, 50, false, 0.5f, false},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.amount << (c.hungryThirsty ? " hungry" : ""));
        // The pain image is hidden before each row, since a flash left over from the row before
        // would be taken for a new one.
        object("Pain").setActive(false);
        player->hitPoints = c.start;
        player->HealPlayer(c.amount, c.hungryThirsty);
        EXPECT_FLOAT_EQ(player->hitPoints, c.after);
        EXPECT_EQ(object("Pain").activeSelf(), c.painFlash);
    }
}

TEST_F(Health, RegenerationStartsSevenSecondsAfterTheLastHitAndStopsAtItsCeiling) {
    load(R"(, "regenerateHealth": true)");
    player->ApplyDamage(50);
    // At 6.9 seconds the wait is not quite over, so not a single point may have come back.
    headless.advance(6.9);
    EXPECT_FLOAT_EQ(player->hitPoints, 50);
    headless.advance(1.1);  // 8 s after the hit: about one second of regeneration at 25 points a second
    EXPECT_NEAR(player->hitPoints, 75, 1);
    headless.advance(3);
    EXPECT_GE(player->hitPoints, 100);
    // Regeneration may pass 100 by less than one frame's worth, 25 / 60 or about 0.42 points,
    // because the ceiling is checked before the step is added.
    EXPECT_LT(player->hitPoints, 100 + 25.0f / 60 + 1e-3f);
}

class Death : public player_test::PlayerFixture {
protected:
    void SetUp() override {
        // The mode is a static value and has to be set before load, because the GameController
        // already starts in the frames that load runs.
        MainMenuController::ModeNo = MainMenuController::kSurvivalMode;  // no environment scene to load
        load(R"(, "hitPoints": 30)", R"(
            {"name": "Level", "components": [{"type": "GameController", "Player_Obj": "player",
             "LoadingScreen": "loading", "FailedPannel": "failed"}]},
            {"id": "loading", "name": "Loading", "active": false},
            {"id": "failed", "name": "Failed", "active": false})");
        // The witness can be added only after load, once the player object exists.
        witness = object("Player").addComponent<DeathWitness>();
    }
    DeathWitness* witness = nullptr;
};

TEST_F(Death, TheFatalHitHandsOverToTheFailureSequenceOnce) {
    // 30 - 29 leaves exactly 1, the lowest health that is still alive, so the next hit is the one
    // that kills.
    player->ApplyDamage(29);
    EXPECT_EQ(witness->deaths, 0);
    player->ApplyDamage(10);
    EXPECT_EQ(witness->deaths, 1);
    EXPECT_TRUE(object("Loading").activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    // A second hand-over would start another routine, so an unchanged count shows that neither a
    // further hit nor a direct call to Die begins the sequence again.
    const std::size_t routines = headless.world().routines().count();
    player->ApplyDamage(10);
    player->Die();  // thirst kills by calling in directly
    EXPECT_EQ(witness->deaths, 1);
    EXPECT_EQ(headless.world().routines().count(), routines);

    // The time scale is 0 by now, so the sequence has to wait in real time for the failure panel
    // to replace the loading screen.
    headless.advance(3.1);
    EXPECT_TRUE(object("Failed").activeSelf());
    EXPECT_FALSE(object("Loading").activeSelf());
    EXPECT_FALSE(object("Player").activeSelf());
}

// Starvation and thirst hurt on their own clock once the need is at its maximum,
// and the hurt that kills hands over like any other death: hunger by the "Die"
// message, thirst by calling the player directly.
struct NeedCase {
    // The text is passed to load as playerFields, so it begins with a comma.
    const char* fields;
    int dieMessages;
};

class FullNeed : public player_test::PlayerFixture, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(FullNeed, HurtsEveryPeriodUntilThePlayerDies) {
    MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
    load(GetParam().fields, R"({"name": "Level", "components": [{"type": "GameController"}]})");
    DeathWitness& witness = *object("Player").addComponent<DeathWitness>();
    // The hurts of 5 points come 3 seconds apart. The health is still 12 at 2.9 seconds, 7 at 3.1,
    // and after the hurts at 6 and 9 seconds it has gone through 2 to -3.
    headless.advance(2.9);
    EXPECT_FLOAT_EQ(player->hitPoints, 12);
    headless.advance(0.2);
    EXPECT_FLOAT_EQ(player->hitPoints, 7);
    EXPECT_TRUE(object("Pain").activeSelf());
    headless.advance(6);
    EXPECT_FLOAT_EQ(player->hitPoints, -3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the failure sequence has begun
    // Four more seconds cover the moment when the next hurt would be due, and the dead player must
    // not lose any more.
    headless.advance(4);
    EXPECT_FLOAT_EQ(player->hitPoints, -3);
    EXPECT_EQ(witness.deaths, GetParam().dieMessages);
}

INSTANTIATE_TEST_SUITE_P(
    HungerAndThirst, FullNeed,
    ::testing::Values(NeedCase{R"(, "hitPoints": 12, "usePlayerHunger": true, "hungerPoints": 100)", 1},
                      NeedCase{R"(, "hitPoints": 12, "usePlayerThirst": true, "thirstPoints": 100)", 0}));

TEST_F(Health, NeedsGrowOnePointPerIntervalAndColourTheirReadout) {
    load(R"(, "usePlayerHunger": true)");
    EXPECT_EQ(text("Hunger"), "Hunger : 0");
    headless.advance(7.1);
    EXPECT_FLOAT_EQ(player->hungerPoints, 1);
    EXPECT_EQ(text("Hunger"), "Hunger : 1");
    EXPECT_EQ(text("Hunger Shadow"), "Hunger : 1");
    // Only hunger is switched on in this scene, so the thirst read-out has to be hidden.
    EXPECT_FALSE(object("Thirst").activeSelf());

    struct Case {
        float change, points;
        engine::Color color;
    };
    // The changes add up from the 1 point grown above: 1 + 64 = 65 keeps the read-out's own
    // colour, 65.5 is the first yellow, 85 is still yellow and 86 is red. Adding 50 to 86 stops at
    // 100, and taking 150 away stops at 0.
    const Case cases[] = {
        {64, 65, {0.2f, 0.8f, 1}},     {0.5f, 65.5f, engine::Color::yellow()}, {19.5f, 85, engine::Color::yellow()},
        {1, 86, engine::Color::red()}, {50, 100, engine::Color::red()},        {-150, 0, {0.2f, 0.8f, 1}}};
    for (const Case& c : cases) {
        player->UpdateHunger(c.change);
        EXPECT_FLOAT_EQ(player->hungerPoints, c.points);
        EXPECT_EQ(component<engine::Text>("Hunger").color, c.color) << c.points;
    }
}

class PainSounds : public player_test::PlayerFixture {
protected:
    // The clip is a constant level, not a wave, so its peak tells which clip was played. 2400
    // samples at 48000 per second last 0.05 seconds.
    static engine::AssetRef<engine::AudioClip> tone(std::int16_t level) {
        return {"tone", engine::AudioClip::fromSamples(std::vector<std::int16_t>(2400, level), 1, 48000)};
    }
    // Recording starts before the hit so that the first samples of the sound are caught, and three
    // frames give the audio time to play it. Absolute values are compared, so the sign of a sample
    // does not matter.
    float loudestAfterHit(float damage) {
        audio.startRecording();
        player->ApplyDamage(damage);
        frame(3);
        audio.stopRecording();
        float peak = 0;
        for (float s : audio.recording(0)) peak = std::fmax(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(PainSounds, BigPainIsChosenAfterTheHitIsSubtracted) {
    struct Case {
        float health, damage;
        bool big;
    };
    // Damage alone does not decide: 10 points play the big clip at 45 health, where 35 are left,
    // while 30 points at full health play the little one. At full health the change lies between
    // 30 and 31.
    const Case cases[] = {{100, 31, true}, {100, 30, false}, {45, 10, true}};
    load();
    player->painBig = tone(24000);
    player->painLittle = tone(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.damage << " at " << c.health);
        // Without this reset the hit of the previous row would keep the next one silent.
        player->gotHitTimer = -1;
        player->hitPoints = c.health;
        const float peak = loudestAfterHit(c.damage);
        // Of a 16-bit full scale of 32768, 24000 is about 0.73 and 3000 about 0.09, so the limits
        // 0.3 and 0.2 keep the clips apart even if the mix lowers them somewhat.
        if (c.big)
            EXPECT_GT(peak, 0.3f);
        else
            EXPECT_TRUE(peak > 0.02f && peak < 0.2f) << peak;
        headless.advance(0.2);  // let the clip end before the next case
    }
}

TEST_F(PainSounds, ASecondHitInsideTheQuietWindowFlashesWithoutASound) {
    load();
    // Both clips are loud here, so the silence below cannot be a quiet clip that went unnoticed.
    player->painBig = tone(24000);
    player->painLittle = tone(24000);
    EXPECT_GT(loudestAfterHit(10), 0.3f);
    // The pause is longer than the 0.05 second clip, so the first sound is over before the second
    // recording starts, but short enough to stay inside the quiet window.
    headless.advance(0.3);
    EXPECT_LT(loudestAfterHit(10), 0.01f);
    EXPECT_TRUE(object("Pain").activeSelf());
    EXPECT_GT(imageAlpha("Pain"), 0.3f);
    // With this pause the third hit comes well over 0.8 seconds after the first, and by then the
    // sound is allowed again.
    headless.advance(0.5);
    EXPECT_GT(loudestAfterHit(10), 0.3f);
}

}  // namespace
