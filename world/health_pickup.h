#pragma once
// A health pack: used, or walked into once, it heals the player unless already at full health.
#include <string>

#include "world/consumable_pickup.h"

class HealthPickup : public ConsumablePickup {
public:
    static void describe(engine::TypeBuilder<HealthPickup>& t);
    void PickUpItem(engine::Object* user);
    // The pack's own collision with the player's capsule is off so it never blocks the way:
    // walking in is noticed by its trigger volume instead.
    void onTriggerEnter(engine::Collider& other) override;

    float healthToAdd = 25;
    std::string healthPickupReticle;
    bool flag = true;  // the walk-in pickup is still available
};
