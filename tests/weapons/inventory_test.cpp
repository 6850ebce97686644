// The inventory: cycling with wrap-around, number keys, dropping and dying.
#include <gtest/gtest.h>

#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

// Loads the level before each test, so changes to ownership do not carry over.
class Inventory : public WeaponFixture {
protected:
    void SetUp() override { load(); }
    // Leaves exactly the listed slots owned. The flags are written directly, so UpdateTotalWeapons
    // must follow to bring the inventory's count in line with them.
    void own(std::initializer_list<int> slots) {
        for (int i = 0; i < inventory->slotCount(); ++i) inventory->weapon(i)->haveWeapon = false;
        for (int slot : slots) inventory->weapon(slot)->haveWeapon = true;
        inventory->UpdateTotalWeapons();
    }
};

TEST_F(Inventory, EveryWeaponIsOwnedWithAFullReserveAndEverySlotNumbered) {
    for (int i = 0; i < inventory->slotCount(); ++i) {
        const WeaponBehavior* w = inventory->weapon(i);
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(w->weaponNumber, i);
        EXPECT_EQ(w->ammo, w->maxAmmo) << kSlots[i];
        EXPECT_EQ(w->haveWeapon, i != 0) << kSlots[i] << ": the bare hands give way once a gun is chosen";
    }
    EXPECT_FALSE(inventory->weapon(inventory->backupWeapon)->droppable);
}

// With slots 1, 4 and the last owned, going forward from the last must pass over the empty slot 0
// and land on 1, and going back from 1 must pass over it to the last. The two cases from 4 cover
// skipping without a wrap.
TEST_F(Inventory, NextAndPreviousWrapPastTheEndsSkippingWhatIsNotOwned) {
    struct Case {
        int from;
        const char* button;
        int to;
    };
    const int last = inventory->slotCount() - 1;
    own({1, 4, last});
    for (const Case c : {Case{last, "Select Next Weapon", 1}, Case{1, "Select Previous Weapon", last},
                         Case{4, "Select Next Weapon", last}, Case{4, "Select Previous Weapon", 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
        select(c.from);
        tap(c.button);
        // The switch is not expected to be over in the frame of the key press, so the level runs
        // on before the slot is read.
        seconds(1);
        EXPECT_EQ(inventory->currentWeapon, c.to);
    }
}

// One chain of drops, each starting from what the last one left: 3 gives way to 4, 4 to the backup
// in slot 1, and the third press changes nothing.
TEST_F(Inventory, DroppingTheCurrentGunMovesOnSkippingTheBackupAndTheLastFallsBackToIt) {
    own({1, 3, 4});
    select(3);
    tap("Drop Weapon");
    seconds(1.5);
    EXPECT_FALSE(inventory->weapon(3)->haveWeapon);
    EXPECT_EQ(inventory->currentWeapon, 4) << "the next gun, not the backup pistol";
    tap("Drop Weapon");
    seconds(1.5);
    EXPECT_EQ(inventory->currentWeapon, 1) << "with no gun left, the backup";
    tap("Drop Weapon");
    seconds(1.5);
    EXPECT_TRUE(inventory->weapon(1)->haveWeapon) << "the backup is never dropped";
}

TEST_F(Inventory, DyingThrowsTheCurrentGunOnceAndLeavesTheHandsBare) {
    select(slotOf("SMG"));
    // Death is brought about by the player's hit points alone; no drop is called, so the inventory
    // has to notice it while the level runs.
    player->hitPoints = 0;
    seconds(1.5);
    EXPECT_FALSE(inventory->weapon(slotOf("SMG"))->haveWeapon);
    EXPECT_TRUE(inventory->deadDropped);
    EXPECT_EQ(inventory->currentWeapon, 0);
    EXPECT_TRUE(inventory->weapon(1)->haveWeapon) << "only the one in hand";
}

}  // namespace
}  // namespace weapons_test
