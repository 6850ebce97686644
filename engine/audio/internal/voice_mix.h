#pragma once
// What one voice should sound like this frame, from its source's settings and where the
// source sits relative to the listener; OpenAL is given the result with distance
// attenuation off, so the roll-off and the 2D/3D blend are ours and exact.
#include <AL/al.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class AudioSource;
}

namespace engine::audio_detail {

struct ListenerPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
};

struct VoiceMix {
    float gain = 1;
    float pitch = 1;
    Vector3 position;  // OpenAL's listener-relative axes: x right, y up, z backwards
    Vector3 velocity;  // likewise, scaled by the Doppler level
};

VoiceMix mixFor(const AudioSource& source, float volumeScale, const ListenerPose& listener);
void applyMix(ALuint voice, const VoiceMix& mix);

}  // namespace engine::audio_detail
