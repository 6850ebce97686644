#pragma once
// A soldier's health shown on a slider, set through its two operations.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
}

class EnemyHealthBar : public engine::Component {
public:
    static void describe(engine::TypeBuilder<EnemyHealthBar>& t);

    void SetMaxHealth(float health);
    void SetHealth(float health);

    engine::Ref<engine::Slider> slider;
};
