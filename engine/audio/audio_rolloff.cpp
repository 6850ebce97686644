/*
 * Works out a sound's gain from its distance to the listener.
 */
#include "engine/audio/audio_rolloff.h"

#include <algorithm>

namespace engine {

float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= maxDistance) return 0;
        // Here minDistance < distance < maxDistance, so the divisor is positive. Distance 2
        // between 1 and 5 gives 0.75.
        return 1 - (distance - minDistance) / (maxDistance - minDistance);
    }
    if (minDistance <= 0) return 0;
    return minDistance / std::min(distance, std::max(maxDistance, minDistance));
}

}  // namespace engine
