#pragma once
// Drink: taken with the use action, it takes away some of the player's thirst and heals a little.
#include "world/consumable_pickup.h"

class DrinkPickup : public ConsumablePickup {
public:
    static void describe(engine::TypeBuilder<DrinkPickup>& t);
    void PickUpItem();

    int thirstToRemove = 15;
    int healthToRestore = 5;
};
