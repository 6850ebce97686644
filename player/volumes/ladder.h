#pragma once
// A trigger volume in front of a ladder: while the player is inside it climbs (the walker turns forward,
// jump and crouch input into vertical motion); leaving it ends the climb with a short landing grace.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class InputControl;

class Ladder : public engine::Component {
public:
    // Leaving the ladder counts as landing this long from now, so no jump fires straight off it.
    static constexpr float kLandingGrace = 0.25f;

    static void describe(engine::TypeBuilder<Ladder>& t);
    void onStart() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::Object> playerObj;
    bool playClimbingAudio = true;
    engine::Ref<InputControl> InputComponent;

private:
    // The player behind `other`; also takes it as this ladder's player when none was found on start-up.
    engine::Object* climber(const engine::Collider& other);
};
