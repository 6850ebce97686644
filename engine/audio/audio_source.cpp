/*
 * Holds the settings of one sound source and passes its requests to the running audio system,
 * which owns the voices. The source remembers only the ticket of its own clip's voice; stop, pause
 * and unPause reach its one-shots through the owner stored in each voice. Without an audio system
 * nothing plays, but settings and a start time can still be set.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/internal/audio_impl.h"
#include "engine/core/object.h"

namespace engine {
namespace {

AudioSystem::Impl* audio() {
    AudioSystem* system = AudioSystem::current();
    return system ? &system->impl() : nullptr;
}

}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("mute", &AudioSource::mute_)
        .field("spatialBlend", &AudioSource::spatialBlend_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .field("rolloffMode", &AudioSource::rolloffMode_)
        .field("dopplerLevel", &AudioSource::dopplerLevel_)
        .field("priority", &AudioSource::priority_)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause);
}

// A negative time means "at once" to start().
void AudioSource::play() { start(-1); }

void AudioSource::playScheduled(double dspTime) { start(dspTime); }

void AudioSource::start(double dspTime) {
    AudioSystem::Impl* a = audio();
    if (!a || !isActiveAndEnabled()) return;
    // Releasing the clip's previous voice makes a second play() restart the clip instead of
    // overlapping it; one-shots play on.
    a->release(*this, voice_);
    voice_ = 0;
    const float from = startTime_;
    // A start time serves one play only, and is used up even when there is no clip.
    startTime_ = 0;
    if (!clip_) return;
    // Converts clock seconds to an output sample: 1.5 s at 48000 Hz is sample 72000.
    const std::int64_t sample = dspTime < 0 ? -1 : std::llround(dspTime * a->output->sampleRate());
    voice_ = a->start(*this, clip_.asset, false, 1, from, sample);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& clip, float volumeScale) {
    AudioSystem::Impl* a = audio();
    if (a && clip && isActiveAndEnabled()) a->start(*this, clip.asset, true, volumeScale, 0, -1);
}

void AudioSource::stop() {
    if (AudioSystem::Impl* a = audio()) a->stop(*this);
    voice_ = 0;
    startTime_ = 0;
}

void AudioSource::pause() {
    if (AudioSystem::Impl* a = audio()) a->pause(*this);
}

void AudioSource::unPause() {
    if (AudioSystem::Impl* a = audio()) a->unPause(*this);
}

bool AudioSource::isPlaying() const {
    AudioSystem::Impl* a = audio();
    return a && a->isPlaying(*this);
}

float AudioSource::time() const {
    AudioSystem::Impl* a = audio();
    // A ticket that no longer finds a voice gives null, so the answer falls back to the time the
    // next play would start from.
    const audio_detail::Voice* v = a ? a->voice(*this, voice_) : nullptr;
    return v ? a->position(*v) : startTime_;
}

void AudioSource::setTime(float seconds) {
    AudioSystem::Impl* a = audio();
    if (audio_detail::Voice* v = a ? a->voice(*this, voice_) : nullptr)
        a->seek(*v, seconds);
    else
        startTime_ = seconds < 0 ? 0 : seconds;
}

void AudioSource::track(std::uint64_t frame, float deltaTime) {
    // Both a new voice and the frame update call this; a second pass in the same frame would find
    // no step from the frame before and wipe the velocity.
    if (tracked_ && trackedFrame_ == frame) return;
    const Vector3 position = transform().position();
    // Only a step from the frame before is a velocity; a source heard again after a gap starts at rest.
    const bool continuous = tracked_ && trackedFrame_ + 1 == frame && deltaTime > 0;
    // Moving from x = 2 to x = 5 in 0.5 s gives 6 units per second.
    trackedVelocity_ = continuous ? (position - trackedPosition_) / deltaTime : Vector3::zero();
    trackedPosition_ = position;
    trackedFrame_ = frame;
    tracked_ = true;
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    // Voices point back at their source and the frame update reads through that pointer, so they
    // are let go here. Unlike stop(), this keeps a start time set earlier.
    if (AudioSystem::Impl* a = audio()) a->stop(*this);
    voice_ = 0;
}

}  // namespace engine
