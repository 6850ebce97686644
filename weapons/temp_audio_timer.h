#pragma once
// On the one-shot audio template: hides its object once the sound it was given has run.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class TempAudioTimer : public engine::Component {
public:
    static inline const engine::Name kDeactivateTimer{"DeactivateTimer"};

    static void describe(engine::TypeBuilder<TempAudioTimer>& t);
    void onCreate() override;

    // Waits the clip's length in game time, so a slowed or paused game keeps the object out longer.
    engine::Routine DeactivateTimer();

    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::Object> obj;
};
