#pragma once
// A hazard volume (fire, electrified fence, toxic spill): hurts the player at a steady pace while it stays
// inside, and soldiers' body parts every physics step.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class FPSPlayer;

class DamageZone : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DamageZone>& t);
    void onTriggerStay(engine::Collider& other) override;

    float damage = 1;
    float NpcDamage = 0;
    float delay = 1.75f;
    float damageTime = 0;  // the player's next hit may land after this
    engine::Ref<FPSPlayer> FPSPlayerComponent;

private:
    void hurtPlayer(engine::Object& playerObject);
    void hurtBodyPart(engine::Collider& other) const;
};
