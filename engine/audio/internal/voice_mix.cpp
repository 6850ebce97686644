/*
 * Turns a source's settings and the listener's pose into gain, pitch, position and velocity, then
 * writes them to an OpenAL source. Distance affects only the gain computed here, while the
 * position carries direction alone.
 */
#include "engine/audio/internal/voice_mix.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"

namespace engine::audio_detail {
namespace {

// Our frame looks down +z; OpenAL's listener looks down -z.
Vector3 toOpenAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

}  // namespace

VoiceMix mixFor(const AudioSource& source, float volumeScale, const ListenerPose& listener) {
    const float blend = mathf::clamp01(source.spatialBlend());
    const float minDistance = std::max(source.minDistance(), 0.0f);
    const float maxDistance = std::max(source.maxDistance(), minDistance);
    const Quaternion toListener = listener.rotation.inverse();
    const Vector3 offset = toListener * (source.trackedPosition() - listener.position);
    const float distance = offset.magnitude();
    const float gain3d = rolloffGain(source.rolloffMode(), distance, minDistance, maxDistance);

    VoiceMix mix;
    // Volume 0.5, scale 1, a roll-off gain of 0.2 and blend 0.5 give 0.5 * 1 * 0.6 = 0.3. The
    // scale has no upper limit, so the result can exceed 1.
    mix.gain = source.mute()
                   ? 0.0f
                   : mathf::clamp01(source.volume()) * std::max(volumeScale, 0.0f) * mathf::lerp(1.0f, gain3d, blend);
    mix.pitch = std::max(source.pitch(), 0.0f);
    // A blended sound is panned part of the way from straight ahead to its true direction.
    if (distance > 1e-4f) mix.position = toOpenAl(Vector3::lerpUnclamped(Vector3::forward(), offset / distance, blend));
    // Scaling by the blend leaves a fully 2D sound with zero velocity, hence no Doppler shift
    // however fast its source moves.
    const float doppler = std::clamp(source.dopplerLevel(), 0.0f, 5.0f) * blend;
    mix.velocity = toOpenAl(toListener * (source.trackedVelocity() - listener.velocity)) * doppler;
    return mix;
}

void applyMix(ALuint voice, const VoiceMix& mix) {
    alSourcef(voice, AL_GAIN, mix.gain);
    alSourcef(voice, AL_PITCH, mix.pitch);
    alSource3f(voice, AL_POSITION, mix.position.x, mix.position.y, mix.position.z);
    alSource3f(voice, AL_VELOCITY, mix.velocity.x, mix.velocity.y, mix.velocity.z);
}

}  // namespace engine::audio_detail
