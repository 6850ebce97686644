#pragma once
// A prop that takes hits until its hit points run out, then bursts into splinters with a
// crack and goes once the splinters have settled, letting go of what is stuck in it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

class BreakableObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<BreakableObject>& t);
    void onStart() override;
    void ApplyDamage(float damage);

    float hitPoints = 150;
    engine::Ref<engine::ParticleSystem> breakParticles;
    bool broken = false;

private:
    void shatter();
    engine::Routine cleanUp();
};
