#include "world/drink_pickup.h"

#include "player/fps_player.h"

ENGINE_REGISTER_COMPONENT(DrinkPickup);

void DrinkPickup::describe(engine::TypeBuilder<DrinkPickup>& t) {
    t.inherit<ConsumablePickup>()
        .field("thirstToRemove", &DrinkPickup::thirstToRemove)
        .field("healthToRestore", &DrinkPickup::healthToRestore)
        .operation("PickUpItem", &DrinkPickup::PickUpItem);
}

void DrinkPickup::PickUpItem() {
    satisfy({&FPSPlayer::usePlayerThirst, &FPSPlayer::thirstPoints, &FPSPlayer::UpdateThirst}, thirstToRemove,
            healthToRestore);
}
