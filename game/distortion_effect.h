#pragma once
// The kill effect: one per level, moved to each soldier that dies in a story level and
// played there, switching its effect object on for a while.
#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class distortion_effect : public engine::Component {
public:
    static engine::ProcessStatic<engine::Ref<distortion_effect>> Instance;

    static void describe(engine::TypeBuilder<distortion_effect>& t);
    void onCreate() override;

    void playEffect();
    void StopEffect();

    engine::Ref<engine::Object> Effect;
    float _stopAfter = 3;  // seconds of game time
};
