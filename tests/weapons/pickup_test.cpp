// Weapon and ammunition pickups taken with the use action.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/ammo_pickup.h"
#include "weapons/weapon_pickup.h"

namespace weapons_test {
namespace {

// Offers one pickup for weapon slot 5 and one with 16 rounds for slot 8. The tests call PickUpItem
// directly, so no aiming or key press is involved.
class Pickups : public WeaponFixture {
protected:
    void SetUp() override {
        load(R"({"name": "Rifle Pickup", "position": [0, 0.2, 2], "components": [
                  {"type": "BoxCollider", "size": [0.2, 0.2, 0.8]}, {"type": "WeaponPickup", "weaponNumber": 5}]},
                {"name": "Shells", "position": [1, 0.2, 2], "components": [
                  {"type": "BoxCollider", "size": [0.3, 0.2, 0.3]}, {"type": "AmmoPickup", "weaponNumber": 8, "ammoToAdd": 16}]})");
    }
    // An object waiting to be destroyed can still be found by name, so it is counted as gone
    // already.
    bool present(std::string_view name) {
        engine::Object* o = world.find(name);
        return o && !o->destroyPending();
    }
};

TEST_F(Pickups, AWeaponPickupTopsUpAGunCarriedUpToTheCapAndGoes) {
    struct Case {
        int reserve;
        int after;
        bool taken;
    };
    // The order matters, as both cases share one pickup. At 999 of 999 nothing fits and it must
    // stay for the second case, where 995 rises to 999 and it is used up.
    for (const Case c : {Case{999, 999, false}, Case{995, 999, true}}) {  // the second takes it
        SCOPED_TRACE(c.reserve);
        WeaponBehavior& rifle = *inventory->weapon(5);
        rifle.maxAmmo = 999;
        rifle.ammo = c.reserve;
        object("Rifle Pickup").getComponent<WeaponPickup>()->PickUpItem();
        frames(1);
        EXPECT_EQ(rifle.ammo, c.after);
        EXPECT_EQ(present("Rifle Pickup"), !c.taken);
    }
}

TEST_F(Pickups, AWeaponNotCarriedIsTakenAndGoesToHand) {
    // Raises the limit so that no gun has to give way; the next test covers the opposite.
    inventory->maxWeapons = 20;
    inventory->weapon(5)->haveWeapon = false;
    inventory->UpdateTotalWeapons();
    // Read after the rifle was taken away and the count refreshed, so the pickup must add exactly
    // one.
    const int before = inventory->totalWeapons;
    object("Rifle Pickup").getComponent<WeaponPickup>()->PickUpItem();
    seconds(1);
    EXPECT_TRUE(inventory->weapon(5)->haveWeapon);
    EXPECT_EQ(inventory->currentWeapon, 5);
    EXPECT_EQ(inventory->totalWeapons, before + 1);
    EXPECT_FALSE(present("Rifle Pickup"));
}

TEST_F(Pickups, WithTheMostWeaponsCarriedTheGunInHandGivesWay) {
    inventory->weapon(5)->haveWeapon = false;
    inventory->UpdateTotalWeapons();
    // Sets the limit to what is carried now, so the pickup can only swap: one gun out, one in, the
    // total unchanged.
    inventory->maxWeapons = inventory->totalWeapons;
    const int inHand = inventory->currentWeapon;
    object("Rifle Pickup").getComponent<WeaponPickup>()->PickUpItem();
    seconds(1);
    EXPECT_FALSE(inventory->weapon(inHand)->haveWeapon) << "dropped to make room";
    EXPECT_EQ(inventory->currentWeapon, 5);
    EXPECT_EQ(inventory->totalWeapons, inventory->maxWeapons);
}

TEST_F(Pickups, AmmunitionAddsToItsWeaponUpToTheCap) {
    WeaponBehavior& shotgun = *inventory->weapon(8);
    // Only 5 of the 16 rounds fit. The reserve stops at the cap and the pickup goes all the same,
    // with the other 11 lost.
    shotgun.ammo = shotgun.maxAmmo - 5;
    object("Shells").getComponent<AmmoPickup>()->PickUpItem();
    frames(1);
    EXPECT_EQ(shotgun.ammo, shotgun.maxAmmo);
    EXPECT_FALSE(present("Shells"));
}

// The level starts with full reserves, so nothing needs to be set here. Unlike the partial case
// above, a pickup that can add nothing is not used up.
TEST_F(Pickups, AFullReserveLeavesTheAmmunitionLying) {
    object("Shells").getComponent<AmmoPickup>()->PickUpItem();
    frames(1);
    EXPECT_TRUE(present("Shells"));
}

}  // namespace
}  // namespace weapons_test
