#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/internal/al_output.h"
#include "engine/audio/internal/clip_buffers.h"
#include "engine/audio/internal/voice_mix.h"
#include "engine/audio/internal/voice_pool.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

struct AudioSystem::Impl {
    Impl(World& world, const AudioOptions& options);

    // A voice playing `clip` for `owner` from `startSeconds`, at once or at `startSample` on the
    // audio clock (when not negative); its ticket, 0 when there is no voice to be had.
    std::uint32_t start(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                        float volumeScale, float startSeconds, std::int64_t startSample);
    void stop(AudioSource& owner);
    void release(const AudioSource& owner, std::uint32_t ticket);
    void pause(AudioSource& owner);
    void unPause(AudioSource& owner);
    bool isPlaying(const AudioSource& owner) const;
    audio_detail::Voice* voice(const AudioSource& owner, std::uint32_t ticket);
    float position(const audio_detail::Voice& v) const;  // seconds into the clip
    void seek(audio_detail::Voice& v, float seconds);

    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);
    void applyGlobalSettings();
    void frame();

    World& world;
    // In this order, so the voices let go of their buffers before those go, and both before the context.
    std::unique_ptr<audio_detail::AlOutput> output;
    std::unique_ptr<audio_detail::ClipBuffers> buffers;  // null without an OpenAL context, as is the pool
    std::unique_ptr<audio_detail::VoicePool> voices;
    std::vector<AudioListener*> listeners;
    audio_detail::ListenerPose pose;
    bool poseTracked = false;
    float appliedVolume = -1;
    bool appliedPause = false;
    double samplesOwed = 0;
    // The audio clock game logic reads: the samples of every frame's step so far, with a
    // sound device as without one, so runs at any frame rate hear the same story.
    std::int64_t stepClock = 0;
    std::vector<float> block;  // the last frame's mix, interleaved
    bool recording = false;
    std::vector<float> recorded;

private:
    void updatePose(float deltaTime);
    void startVoice(audio_detail::Voice& v);
    void renderLoopback(int frames);
    void startDueVoices(std::int64_t now);
    std::int64_t nextScheduledStart(std::int64_t after) const;
    void advanceVoices(int frames);
    bool finished(const audio_detail::Voice& v) const;
};

}  // namespace engine
