#pragma once
// The player's hands over the real gun templates: a headless world with every service,
// a wide floor, the shared pool with the game's shells, the player's body, input,
// condition, movement and sights, and a camera whose weapon holder carries the whole
// slot layout of the game. The level has run past
// its first two seconds, so weapons reload and switch as in play.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "tests/support/game_world.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace weapons_test {

class WeaponFixture : public ::testing::Test {
protected:
    // The slots of the game's player, in order.
    static constexpr const char* kSlots[] = {"Unarmed",       "Pistol",        "Knife",       "Carbon",
                                             "SMG",           "AssaultRifle",  "BattleRifle", "MachineGun",
                                             "PumpShotgun",   "SniperRifle",   "Revolver",    "MachinePistol",
                                             "MarksmanRifle", "Bow",           "FragGrenade", "DemolitionCharge",
                                             "M4"};

    // `extraObjects` are spliced into the scene's object list.
    void load(std::string_view extraObjects = "");
    // Switches to the slot and waits until the weapon is ready to act.
    WeaponBehavior& select(int slot);
    int slotOf(std::string_view gun) const;

    void frames(int count) { world.step(count); }
    void seconds(double s) { world.advance(s); }
    // One frame of the given length.
    void frame(double length) { world.world().frame(length); }
    void hold(const char* button, bool held);
    // Pressed for one frame, then released for one.
    void tap(const char* button);
    // Rounds fired since `before` was noted (magazine and reserve both count).
    static int roundsOut(const WeaponBehavior& w, int before) { return before - w.bulletsLeft - w.ammo; }
    static int rounds(const WeaponBehavior& w) { return w.bulletsLeft + w.ammo; }
    engine::Object& object(std::string_view name);
    engine::Transform& camera() { return object("Main Camera").transform(); }

    testing_support::GameWorld world;
    FPSPlayer* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    Ironsights* sights = nullptr;
    PlayerWeapons* inventory = nullptr;
};

}  // namespace weapons_test
