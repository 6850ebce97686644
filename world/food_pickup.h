#pragma once
// Food: eaten with the use action, it takes away some of the player's hunger and heals a little.
#include "world/consumable_pickup.h"

class FoodPickup : public ConsumablePickup {
public:
    static void describe(engine::TypeBuilder<FoodPickup>& t);
    void PickUpItem();

    int hungerToRemove = 15;
    int healthToRestore = 5;
};
