// Pull-and-release weapons: the bow's arrow flies from the pool, and an offhand grenade
// thrown from another gun brings that gun back, even when it was the last grenade.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/arrow_object.h"
#include "weapons/grenade_object.h"

namespace weapons_test {
namespace {

class ThrownWeapons : public WeaponFixture {
protected:
    void SetUp() override { load(); }
};

TEST_F(ThrownWeapons, ABowDrawnAndLetGoSendsAnArrowFromThePool) {
    // The reference stays bound to the bow's component, so its draw, its ammunition and its last
    // projectile can be read from it after the release.
    WeaponBehavior& bow = select(slotOf("Bow"));
    const int arrows = bow.ammo;
    hold("Fire", true);
    seconds(1);
    EXPECT_GT(bow.fireHoldMult, 0.5f) << "drawing";
    hold("Fire", false);
    seconds(1);
    EXPECT_EQ(bow.ammo, arrows - 1);
    ASSERT_NE(bow.projectile.get(), nullptr);
    const ArrowObject* arrow = bow.projectile->getComponent<ArrowObject>();
    // The pool hands back a plain object, so the arrow's own component is looked up and must exist
    // before its factor is read.
    ASSERT_NE(arrow, nullptr);
    EXPECT_GT(arrow->velFactor, 0.5f) << "the draw carries into the flight";
}

TEST_F(ThrownWeapons, TheLastOffhandGrenadeReturnsToThePreviousGunAtEveryFrameRate) {
    for (const double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(1 / step);
        WeaponBehavior& rifle = select(slotOf("Carbon"));
        // Taken straight from the inventory without select(), because the rifle has to stay the
        // gun in hand until the throw button is pressed.
        WeaponBehavior& grenades = *inventory->weapon(slotOf("FragGrenade"));
        grenades.ammo = 1;
        const auto run = [&](double seconds) {
            // Steps until the summed time reaches the span, so the count rounds up: 0.1 s at 144
            // fps is 14.4 frames and runs as 15.
            for (double t = 0; t < seconds; t += step) frame(step);
        };
        hold("Throw Grenade", true);
        run(0.1);
        hold("Throw Grenade", false);
        run(3);
        EXPECT_EQ(grenades.ammo, 0) << "thrown";
        EXPECT_TRUE(grenades.putAway);
        // Comparing addresses proves that the very same rifle component is current again, not
        // merely a gun of its kind.
        EXPECT_EQ(inventory->CurrentWeaponBehaviorComponent.get(), &rifle) << "the rifle is back";
        EXPECT_FALSE(inventory->offhandThrowActive);
        EXPECT_FALSE(walker->hideWeapon) << "an empty grenade never lowers the hands";
        grenades.ammo = grenades.maxAmmo;
    }
}

}  // namespace
}  // namespace weapons_test
