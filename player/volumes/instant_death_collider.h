#pragma once
// A kill volume (a pit, the sea below the map): the player entering it dies, and loose bodies that fall in
// are taken out of the level.
#include "engine/core/component.h"

class InstantDeathCollider : public engine::Component {
public:
    static void describe(engine::TypeBuilder<InstantDeathCollider>& t);
    void onTriggerEnter(engine::Collider& other) override;

    bool killInvulnerable = true;
};
