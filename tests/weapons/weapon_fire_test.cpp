// When a gun fires: the rate at any frame rate, the trigger modes, the spread, and
// the states that keep it from firing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

class WeaponFire : public WeaponFixture {
protected:
    void SetUp() override { load(); }

    // The Carbon with a bottomless magazine, so only the rate limits it.
    WeaponBehavior& endlessCarbon(float fireRate) {
        // The changes are made on the slot's own component, so they last for the rest of the test,
        // even when the gun is selected again.
        WeaponBehavior& w = select(slotOf("Carbon"));
        w.fireRate = fireRate;
        w.firingPauseMinimumTime = fireRate;
        w.bulletsPerClip = w.bulletsLeft = 5000;
        return w;
    }
};

TEST_F(WeaponFire, AHeldAutomaticGunKeepsItsRateAtEveryFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // lengths, repeated
    };
    // The uneven row adds up to 0.0887 s, a little less than one interval of 0.097 s, so the shots
    // fall at shifting places in the pattern.
    const Case cases[] = {{"30 fps", {1.0 / 30}},
                          {"60 fps", {1.0 / 60}},
                          {"144 fps", {1.0 / 144}},
                          {"uneven", {0.005, 0.031, 0.012, 0.024, 0.0167}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponBehavior& w = endlessCarbon(0.097f);
        const int before = rounds(w);
        std::vector<double> scheduled;
        hold("Fire", true);
        double elapsed = 0;
        // The small margin absorbs rounding in the sum, which could otherwise stop just short of
        // 10 and add a frame.
        for (std::size_t i = 0; elapsed < 10.0 - 1e-9; ++i) {
            const double length = c.frames[i % c.frames.size()];
            frame(length);
            elapsed += length;
            // Adds an entry whenever the gun's shot time changes. The first entry is taken after
            // the first frame whatever it holds, possibly a time from before this burst, so the
            // intervals are compared from the third entry on.
            if (scheduled.empty() || w.lastFireTime != scheduled.back()) scheduled.push_back(w.lastFireTime);
        }
        hold("Fire", false);
        frames(30);
        const int shots = roundsOut(w, before);
        // Ten seconds hold 103.09 intervals, so a shot at the start and 103 more make 104, and one
        // fewer is allowed at the edges. If each interval were rounded up to whole frames, 30 fps
        // would give 0.1 s and about 101 shots, which fails.
        EXPECT_GE(shots, 103);
        EXPECT_LE(shots, 104);
        // Each shot's sound is placed exactly one interval after the last one's.
        for (std::size_t i = 2; i < scheduled.size(); ++i)
            EXPECT_NEAR(scheduled[i] - scheduled[i - 1], 0.097, 1e-6) << "shot " << i;
    }
}

TEST_F(WeaponFire, ABreakLongerThanTheIntervalFiresAtOnceOnTheNextPress) {
    WeaponBehavior& w = endlessCarbon(0.1f);
    hold("Fire", true);
    frames(1);
    hold("Fire", false);
    seconds(0.3);
    // Noted after the break, so the first press is not counted. The break spans three intervals,
    // yet the next press must fire one round and not make up for those missed.
    const int before = rounds(w);
    hold("Fire", true);
    frames(1);
    hold("Fire", false);
    EXPECT_EQ(roundsOut(w, before), 1);
}

TEST_F(WeaponFire, TriggerModesByTapHoldAndEarlyRelease) {
    struct Case {
        const char* gun;
        bool hold;   // held for a second, else pressed for one frame
        int shots;
    };
    // A burst gives its three rounds whether the trigger is tapped or held, a semi-automatic gun
    // gives one either way, and the SMG goes on firing for as long as it is held.
    const Case cases[] = {{"Pistol", true, 1},      {"Pistol", false, 1},  {"BattleRifle", false, 3},
                          {"BattleRifle", true, 3}, {"SMG", false, 1},     {"SMG", true, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + (c.hold ? " held" : " tapped"));
        WeaponBehavior& w = select(slotOf(c.gun));
        w.bulletsLeft = w.bulletsPerClip;
        const int before = rounds(w);
        hold("Fire", true);
        c.hold ? seconds(1) : frames(1);
        hold("Fire", false);
        // A burst goes on after a one-frame press, so the rounds are counted when it has had time
        // to finish.
        seconds(1);
        EXPECT_EQ(roundsOut(w, before), c.shots);
    }
}

TEST_F(WeaponFire, TheFireModeButtonCyclesSemiBurstAndAuto) {
    WeaponBehavior& w = select(slotOf("BattleRifle"));
    // Burst and automatic fire in the cycle: burst -> auto -> semi -> burst.
    const auto mode = [&] { return w.semiAuto ? "semi" : w.burstFire ? "burst" : "auto"; };
    // The list starts with the mode before any press, so three presses give four entries, and the
    // last must equal the first to close the cycle. The semi flag is read first and wins over the
    // burst flag.
    std::vector<std::string> seen{mode()};
    for (int i = 0; i < 3; ++i) {
        tap("Fire Mode");
        frames(40);  // the switch click plays, the weapon settles
        seen.push_back(mode());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"burst", "auto", "semi", "burst"}));
}

TEST_F(WeaponFire, SpreadStaysWithinItsSquareUnderTheSeed) {
    WeaponBehavior& w = select(slotOf("SMG"));
    const engine::Transform& frameOfGun = w.transform();
    float widest = 0;
    for (int i = 0; i < 500; ++i) {
        const engine::Vector3 local = frameOfGun.inverseTransformDirection(w.SprayDirection());
        // In the gun's own space forward is z, and it must stay at 1 while x and y carry the
        // spread. A direction scaled to unit length with x at 0.05 would have z near 0.9988 and
        // fail.
        EXPECT_NEAR(local.z, 1, 1e-4);
        EXPECT_LE(std::fabs(local.x), w.shotSpreadAmt + 1e-5);
        EXPECT_LE(std::fabs(local.y), w.shotSpreadAmt + 1e-5);
        widest = std::max(widest, std::fabs(local.x));
    }
    EXPECT_FLOAT_EQ(w.shotSpreadAmt, w.shotSpread);
    EXPECT_GT(widest, 0.8f * w.shotSpread) << "the draws cover the square";
}

TEST_F(WeaponFire, NoShotWhileSprintingSwitchingUnderWaterOrBeforeReady) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    const auto triesToFire = [&](auto&& arrange) {
        arrange();
        const int before = rounds(w);
        hold("Fire", true);
        frames(10);
        hold("Fire", false);
        frames(30);
        return roundsOut(w, before);
    };
    // The control case: the same presses must fire when nothing is arranged, or the zeros below
    // would prove nothing.
    EXPECT_GT(triesToFire([] {}), 0) << "free to fire";
    // Setting the time to now imitates a switch that has just begun. The second that follows lets
    // the block lapse, so the next case tests its own cause.
    EXPECT_EQ(triesToFire([&] { inventory->switchTime = engine::Time::time(); }), 0) << "switching";
    seconds(1);
    EXPECT_EQ(triesToFire([&] { w.startTime = engine::Time::time(); }), 0) << "not ready yet";
    seconds(1);
    walker->holdingBreath = true;
    bool refusedUnderWater = false;
    EXPECT_EQ(triesToFire([&] {
                  hold("Fire", true);
                  frames(2);
                  // Read while the trigger is down, because triesToFire() returns after the
                  // release and 30 more frames.
                  refusedUnderWater = w.waterFireState;
              }),
              0)
        << "the head under water";
    EXPECT_TRUE(refusedUnderWater);
    // Cleared so that the last case is refused because of canShoot and not because of the water.
    walker->holdingBreath = false;
    w.canShoot = false;
    EXPECT_EQ(triesToFire([&] { w.canShoot = false; }), 0) << "sprint-blocked";
}

}  // namespace
}  // namespace weapons_test
