#pragma once
// Re-arms a ledge-climb volume: anything entering this volume switches the ledge's box back on.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public engine::Component {
public:
    static void describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& t);
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::BoxCollider> triggerToActivate;
};
