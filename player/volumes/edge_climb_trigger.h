#pragma once
// A trigger along a ledge too high to step onto: while the player is inside it is pulled up as on a short
// climb. Once the player leaves, the volume switches its own box off so it cannot catch the player again
// from above; an EdgeClimbTriggerActivate volume below switches it back on.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class EdgeClimbTrigger : public engine::Component {
public:
    static void describe(engine::TypeBuilder<EdgeClimbTrigger>& t);
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    float upwardPullForce = 0.3f;  // upward velocity change per physics step
    engine::Ref<engine::Object> playerObj;
};
