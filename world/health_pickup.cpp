#include "world/health_pickup.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "player/fps_player.h"

ENGINE_REGISTER_COMPONENT(HealthPickup);

void HealthPickup::describe(engine::TypeBuilder<HealthPickup>& t) {
    t.inherit<ConsumablePickup>()
        .field("healthToAdd", &HealthPickup::healthToAdd)
        .field("healthPickupReticle", &HealthPickup::healthPickupReticle)
        .field("flag", &HealthPickup::flag)
        .operation("PickUpItem", &HealthPickup::PickUpItem);
}

void HealthPickup::PickUpItem(engine::Object* user) {
    FPSPlayer* player = user ? user->getComponent<FPSPlayer>() : nullptr;
    if (!player || object().destroyPending()) return;
    FPSPlayerComponent = player;
    if (player->hitPoints >= player->maximumHitPoints) {
        refused();
        return;
    }
    player->HealPlayer(healthToAdd);
    taken();
}

void HealthPickup::onTriggerEnter(engine::Collider& other) {
    engine::Object& body = other.object();
    engine::log::info(body.name());
    if (!body.compareTag("Player") || !flag) return;
    flag = false;
    PickUpItem(&body);
}
