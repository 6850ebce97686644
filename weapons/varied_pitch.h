#pragma once
// Sounds heard again and again (blasts, cracks, rustles, a shell going in) vary a little:
// a pitch drawn between `lowestShare` and the whole of the game's speed, so bullet time
// lowers them with everything else.
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

inline void setVariedPitch(engine::AudioSource& source, float lowestShare) {
    const float scale = engine::Time::timeScale();
    source.setPitch(engine::Random::range(lowestShare * scale, scale));
}
