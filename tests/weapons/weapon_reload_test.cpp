// Reloading: a magazine at once after its time, a shotgun shell by shell, and what
// interrupts either.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

class WeaponReload : public WeaponFixture {
protected:
    // Runs before each test body, so the weapons are there for select().
    void SetUp() override { load(); }
};

TEST_F(WeaponReload, AMagazineRefillsAfterItsTimeTakingOnlyWhatTheReserveHolds) {
    struct Case {
        int left, reserve, leftAfter, reserveAfter;
    };
    // Filling up from 12 takes 18 rounds. A reserve of 10 gives all it has, 12 + 10 = 22; a
    // reserve of 100 gives 18 and keeps 82. The last case moves a reserve of exactly 30 into an
    // empty magazine.
    for (const Case c : {Case{12, 10, 22, 0}, Case{12, 100, 30, 82}, Case{0, 30, 30, 0}}) {
        SCOPED_TRACE(c.left);
        WeaponBehavior& w = select(slotOf("Carbon"));
        w.bulletsLeft = c.left;
        w.ammo = c.reserve;
        tap("Reload");
        EXPECT_TRUE(sights->reloading);
        // Stops 0.1 s short of the refill; the 0.2 s below then ends 0.1 s past it, so the two
        // checks bracket the moment the rounds arrive.
        seconds(w.reloadTime - 0.1);
        EXPECT_EQ(w.bulletsLeft, c.left) << "nothing before the reload time";
        tap("Reload");  // a second press while reloading starts nothing
        seconds(0.2);
        EXPECT_FALSE(sights->reloading);
        EXPECT_EQ(w.bulletsLeft, c.leftAfter);
        EXPECT_EQ(w.ammo, c.reserveAfter);
        seconds(3);
        EXPECT_EQ(w.bulletsLeft + w.ammo, c.leftAfter + c.reserveAfter) << "no second reload run";
    }
}

TEST_F(WeaponReload, AnEmptyMagazineReloadsByItselfOnceTheIntervalHasPassed) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    // Three frames of held fire spend the only round. Reload is not tapped in this test, so the
    // reload seen afterwards comes from the empty magazine.
    w.bulletsLeft = 1;
    hold("Fire", true);
    frames(3);
    hold("Fire", false);
    frames(12);
    EXPECT_TRUE(sights->reloading);
    seconds(w.reloadTime + 0.1);
    EXPECT_EQ(w.bulletsLeft, w.bulletsPerClip);
}

TEST_F(WeaponReload, AShotgunTakesItsFirstShellAtOnceThenOneEveryReloadTime) {
    WeaponBehavior& w = select(slotOf("PumpShotgun"));
    w.bulletsLeft = 0;
    w.ammo = 20;
    tap("Reload");
    EXPECT_EQ(w.bulletsLeft, 1);
    // The tap put in shell 1, so seven waits bring shells 2 to 8 and the reserve ends at 20 - 8 =
    // 12.
    for (int shell = 2; shell <= 8; ++shell) {
        seconds(w.reloadTime);
        EXPECT_EQ(w.bulletsLeft, shell);
    }
    EXPECT_GE(w.reloadLastStartTime, engine::Time::time() - w.reloadTime) << "the eighth shell closes the gun";
    EXPECT_EQ(w.ammo, 12);
    seconds(2);
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(w.bulletsLeft, 8);
}

TEST_F(WeaponReload, HoldingFireInterruptsAShellReloadOnceTwoShellsAreIn) {
    WeaponBehavior& w = select(slotOf("PumpShotgun"));
    w.bulletsLeft = 0;
    w.ammo = 20;
    tap("Reload");
    // Shell 1 goes in at the tap, shell 2 after one reload time, and the third would be due after
    // two. Fire is held from 1.5 to 2.5, past that moment: 2 in, 1 fired, 1 left.
    seconds(w.reloadTime * 1.5);  // two shells
    hold("Fire", true);
    seconds(w.reloadTime);
    EXPECT_EQ(w.bulletsLeft, 1) << "the third shell never came: one of the two fired";
    hold("Fire", false);
    seconds(0.3);
    EXPECT_FALSE(sights->reloading);
}

TEST_F(WeaponReload, SprintingCancelsAMagazineReloadEarlyAndCompletesItLate) {
    struct Case {
        float share;  // of the reload time gone before the sprint starts
        int leftAfter;
    };
    // The two shares lie on either side of the point where the outcome changes: stopped at 0.3 the
    // magazine keeps its 5 rounds, stopped at 0.7 it ends full at 30.
    for (const Case c : {Case{0.3f, 5}, Case{0.7f, 30}}) {
        SCOPED_TRACE(c.share);
        WeaponBehavior& w = select(slotOf("Carbon"));
        w.bulletsLeft = 5;
        w.ammo = 100;
        tap("Reload");
        seconds(w.reloadTime * c.share);
        walker->sprintReload = false;
        // The stick pushed all the way forward sprints.
        engine::Input::setVirtualAxis("Joystick Move Y", 1);
        frames(3);
        EXPECT_TRUE(walker->sprintActive);
        engine::Input::setVirtualAxis("Joystick Move Y", 0);
        frames(20);
        EXPECT_FALSE(sights->reloading);
        EXPECT_EQ(w.bulletsLeft, c.leftAfter);
        seconds(w.reloadTime + 0.2);
        EXPECT_EQ(w.bulletsLeft, c.leftAfter) << "the stopped run refills nothing later";
    }
}

TEST_F(WeaponReload, ASwitchClearsTheReloadAndItsRun) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    w.bulletsLeft = 5;
    tap("Reload");
    // With no reload under way the checks after the switch would pass for nothing, so the test
    // stops here.
    ASSERT_TRUE(sights->reloading);
    WeaponBehavior& pistol = select(slotOf("Pistol"));
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(w.bulletsLeft, 5);
    EXPECT_EQ(inventory->CurrentWeaponBehaviorComponent.get(), &pistol);
}

}  // namespace
}  // namespace weapons_test
