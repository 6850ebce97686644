#pragma once
// A grenade's fuse: when it runs out, the grenade's own explosive goes off.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ExplosiveObject;

class GrenadeObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GrenadeObject>& t);
    void onUpdate() override;
    // Thrown or launched: a fresh explosive on a new fuse, even when the pool hands the grenade
    // out again while its last blast still sounds.
    void Activate(float fuseSeconds);

    float fuseTimeAmt = 2;
    float startTime = 0;
    engine::Ref<ExplosiveObject> ExplosiveObjectComponent;
};
