#pragma once
#include "engine/core/field.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr EnumEntry entries[] = {{"Logarithmic", 0}, {"Linear", 1}};
};

// Gain of a 3D sound at `distance` from the listener, 1 up to minDistance.
// Logarithmic: minDistance / distance, the inverse-distance law. Beyond maxDistance
// it stops falling and holds at minDistance / maxDistance, so a far sound fades to
// a floor rather than cutting out, as game sound designers expect.
// Linear: 1 at minDistance down to 0 at maxDistance and silent beyond.
float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

}  // namespace engine
