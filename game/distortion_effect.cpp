#include "game/distortion_effect.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

ENGINE_REGISTER_COMPONENT(distortion_effect);

engine::ProcessStatic<engine::Ref<distortion_effect>> distortion_effect::Instance;

void distortion_effect::describe(engine::TypeBuilder<distortion_effect>& t) {
    t.field("Effect", &distortion_effect::Effect)
        .field("_stopAfter", &distortion_effect::_stopAfter)
        .operation("playEffect", &distortion_effect::playEffect)
        .operation("StopEffect", &distortion_effect::StopEffect);
}

void distortion_effect::onCreate() {
    if (Instance.get() && Instance.get().get() != this) {
        object().world().destroy(*this);
        return;
    }
    Instance = this;
}

// A kill while the effect still shows starts it again from the beginning, and its own
// time in full: the earlier kill's switch-off would otherwise cut it short.
void distortion_effect::playEffect() {
    if (!Effect) return;
    cancelInvoke("StopEffect");
    if (Effect->activeSelf()) Effect->setActive(false);
    Effect->setActive(true);
    invoke("StopEffect", _stopAfter);
}

void distortion_effect::StopEffect() {
    if (Effect) Effect->setActive(false);
}
