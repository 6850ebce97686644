// Health packs, food and drink: taken with the use action when the player needs them, kept
// (with the full sound) when not; a health pack walked into is taken once.
#include <gtest/gtest.h>

#include "player/fps_player.h"
#include "state/messages.h"
#include "tests/world/world_fixture.h"
#include "world/health_pickup.h"

namespace world_test {
namespace {

using Consumables = WorldFixture;

TEST_F(Consumables, UsedWhenNeededKeptWhenNot) {
    struct Case {
        const char* templatePath;
        float hitPoints, hunger, thirst;
        bool taken;
        float hitPointsAfter, hungerAfter, thirstAfter;
    };
    const Case cases[] = {
        {"World/HealthPack", 50, 0, 0, true, 75, 0, 0},
        {"World/HealthPack", 200, 0, 0, false, 200, 0, 0},  // full health: the pack stays
        {"World/Ration", 50, 40, 0, true, 55, 25, 0},
        {"World/Ration", 50, 10, 0, true, 55, 0, 0},  // hunger goes to 0, not below
        {"World/Ration", 50, 0, 0, false, 50, 0, 0},  // not hungry
        {"World/Ration", 198, 40, 0, true, 200, 25, 0},  // healing stops at the maximum
        {"World/Canteen", 50, 0, 40, true, 55, 0, 25},
        {"World/Canteen", 50, 40, 0, false, 50, 40, 0},  // hungry, not thirsty
    };
    fpsPlayer->usePlayerHunger = fpsPlayer->usePlayerThirst = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " at " + std::to_string(c.hitPoints) + " hp");
        fpsPlayer->hitPoints = c.hitPoints;
        fpsPlayer->hungerPoints = c.hunger;
        fpsPlayer->thirstPoints = c.thirst;
        engine::Object& item = place(c.templatePath, {0, 0, -8});
        const int before = voices();
        item.sendMessageUpwards(message::PickUpItem, player);
        EXPECT_EQ(voices(), before + 1) << "the pickup or the full sound";
        EXPECT_EQ(item.destroyPending(), c.taken);
        EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, c.hitPointsAfter);
        EXPECT_FLOAT_EQ(fpsPlayer->hungerPoints, c.hungerAfter);
        EXPECT_FLOAT_EQ(fpsPlayer->thirstPoints, c.thirstAfter);
        headless.advance(1.6);  // the sound ends
        if (!c.taken) headless.world().destroy(item);
        headless.step();
    }
}

TEST_F(Consumables, FoodIsRefusedWhileHungerIsOff) {
    fpsPlayer->hungerPoints = 40;
    engine::Object& ration = place("World/Ration", {0, 0, -8});
    ration.sendMessageUpwards(message::PickUpItem, player);
    EXPECT_FALSE(ration.destroyPending());
    EXPECT_FLOAT_EQ(fpsPlayer->hungerPoints, 40);
}

TEST_F(Consumables, AHealthPackWalkedIntoIsTakenOnce) {
    fpsPlayer->hitPoints = 50;
    engine::Object& pack = place("World/HealthPack", {0, 0, 0});
    HealthPickup& pickup = *pack.getComponent<HealthPickup>();
    pickup.removeOnUse = false;  // a pack that stays shows a second walk-in does nothing
    stepPlayerTo({0, 0, -3});
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 50);

    stepPlayerTo({0, 0, 0});
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 75);
    EXPECT_FALSE(pickup.flag);
    stepPlayerTo({0, 0, -3});
    stepPlayerTo({0, 0, 0});
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 75) << "walking in again takes nothing";

    const engine::Ref<engine::Object> second = &place("World/HealthPack", {4, 0, 0});
    stepPlayerTo({4, 0, 0});
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 100);
    EXPECT_TRUE(!second || second->destroyPending()) << "a pack used up goes";
}

}  // namespace
}  // namespace world_test
