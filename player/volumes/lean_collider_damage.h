#pragma once
// On the object of the player's lean capsule: hits on the leaning head count as hits on the player.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class FPSPlayer;

class LeanColliderDamage : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LeanColliderDamage>& t);
    void onStart() override;

    void ApplyDamage(float damage);

    // Left unset, it is the player the main camera follows.
    engine::Ref<FPSPlayer> FPSPlayerComponent;
};
