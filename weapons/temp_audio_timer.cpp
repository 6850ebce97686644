/*
 * Hides a pooled sound object after its clip's length, through a routine registered by name so
 * that PlayAudioAtPos can stop and restart it.
 */
#include "weapons/temp_audio_timer.h"

#include "engine/core/object.h"

ENGINE_REGISTER_COMPONENT(TempAudioTimer);

void TempAudioTimer::describe(engine::TypeBuilder<TempAudioTimer>& t) {
    t.field("aSource", &TempAudioTimer::aSource).routine(kDeactivateTimer, &TempAudioTimer::DeactivateTimer);
}

void TempAudioTimer::onCreate() { obj = &object(); }

engine::Routine TempAudioTimer::DeactivateTimer() {
    const engine::AudioClip* clip = aSource ? aSource->clip().get() : nullptr;
    // Without a source or clip the wait is zero seconds.
    co_await engine::waitSeconds(clip ? clip->length() : 0.0f);
    if (obj) obj->setActive(false);
}
