// A shot on the weapon itself: the flash and its fade, the muzzle light, and the spent
// shell that rides with the gun, falls and goes back to the pool.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/shell_ejection.h"

namespace weapons_test {
namespace {

class WeaponMuzzle : public WeaponFixture {
protected:
    void SetUp() override { load(); }
    // Seconds from the shot until the flash is hidden again.
    double flashSeconds(WeaponBehavior& w) {
        tap("Fire");
        EXPECT_TRUE(w.FPmuzzleRenderer->enabled());
        double seconds = 0;
        while (w.FPmuzzleRenderer->enabled() && seconds < 2) {
            frame(0.005);
            seconds += 0.005;
        }
        return seconds;
    }
};

TEST_F(WeaponMuzzle, TheFlashFadesAtTheRateOfTheFireMode) {
    struct Case {
        const char* gun;
        double low, high;  // alpha 0.4 to 0.5 at the reduction per second
    };
    for (const Case c : {Case{"AssaultRifle", 0.4 / 6.5, 0.5 / 6.5 + 0.02}, Case{"PumpShotgun", 0.4 / 2, 0.5 / 2 + 0.02}}) {
        SCOPED_TRACE(c.gun);
        WeaponBehavior& w = select(slotOf(c.gun));
        ASSERT_NE(w.FPmuzzleRenderer.get(), nullptr);
        EXPECT_FALSE(w.FPmuzzleRenderer->enabled()) << "hidden until a shot";
        const double shown = flashSeconds(w);
        EXPECT_GE(shown, c.low - 0.04);
        EXPECT_LE(shown, c.high);
        seconds(1);
    }
}

TEST_F(WeaponMuzzle, TheMuzzleLightHoldsThenDiesAndNeverLightsUnderWater) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    engine::Light& light = *w.muzzleLightComponent;
    tap("Fire");
    EXPECT_TRUE(light.enabled());
    EXPECT_FLOAT_EQ(light.intensity(), 8);
    seconds(0.3);
    EXPECT_FALSE(light.enabled());
    walker->holdingBreath = true;
    w.fireableUnderwater = true;
    w.bulletsLeft = w.bulletsPerClip;
    tap("Fire");
    EXPECT_FALSE(light.enabled()) << "no light under water";
}

TEST_F(WeaponMuzzle, AShellRidesWithTheGunThenFallsAndReturnsToThePoolAfterItsTime) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    tap("Fire");
    frames(1);
    ASSERT_NE(w.shell.get(), nullptr);
    engine::Object& spent = *w.shell;
    ShellEjection& ejection = *spent.getComponent<ShellEjection>();
    EXPECT_TRUE(ejection.parentState);
    EXPECT_TRUE(spent.transform().isChildOf(w.transform())) << "it rides with the weapon";
    seconds(0.6);
    EXPECT_FALSE(ejection.parentState);
    EXPECT_FALSE(spent.transform().isChildOf(w.transform())) << "then falls on its own";
    EXPECT_TRUE(spent.activeSelf());
    seconds(5);
    EXPECT_FALSE(spent.activeSelf()) << "back in the pool";
}

}  // namespace
}  // namespace weapons_test
