#include "world/food_pickup.h"

#include "player/fps_player.h"

ENGINE_REGISTER_COMPONENT(FoodPickup);

void FoodPickup::describe(engine::TypeBuilder<FoodPickup>& t) {
    t.inherit<ConsumablePickup>()
        .field("hungerToRemove", &FoodPickup::hungerToRemove)
        .field("healthToRestore", &FoodPickup::healthToRestore)
        .operation("PickUpItem", &FoodPickup::PickUpItem);
}

void FoodPickup::PickUpItem() {
    satisfy({&FPSPlayer::usePlayerHunger, &FPSPlayer::hungerPoints, &FPSPlayer::UpdateHunger}, hungerToRemove,
            healthToRestore);
}
