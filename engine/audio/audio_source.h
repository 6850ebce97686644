#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_rolloff.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

// Plays clips from its object's position. Its own clip plays on one voice; one-shots
// each take another voice of the audio service's pool, so they overlap. When the pool
// is full, the least important sound (priority, then loudness, then age) gives way.
// Sounds stop when the source is disabled or destroyed. Settings out of their range are
// clamped when they are applied, so a scene's value reads back as written. Stereo clips
// are not panned; their volume and roll-off still apply.
class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& t);

    const AssetRef<AudioClip>& clip() const { return clip_; }
    void setClip(const AssetRef<AudioClip>& clip) { clip_ = clip; }  // assigned: a reused source keeps its storage
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }  // 0..1
    float pitch() const { return pitch_; }
    // 1 is the clip's own rate; 2 plays it an octave higher in half the time. Not below 0.
    void setPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // 0: a 2D sound, full volume and centred; 1: positioned, with roll-off and panning; between: a blend.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend) { spatialBlend_ = blend; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float metres) { minDistance_ = metres; }
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float metres) { maxDistance_ = metres; }
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float level) { dopplerLevel_ = level; }  // 0..5
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }  // 0 (most important) .. 256

    void play();  // from the start (or from the time set while stopped)
    void playOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1);
    // Starts the clip when the audio clock (AudioSettings::dspTime) reaches `dspTime`.
    void playScheduled(double dspTime);
    void stop();  // this source's clip and its one-shots
    void pause();
    void unPause();
    // While its clip or a one-shot plays or waits for its scheduled start; false when paused.
    bool isPlaying() const;
    // The clip's playback position in seconds.
    float time() const;
    void setTime(float seconds);

    // The object's place this frame as the audio service saw it; velocity feeds the Doppler shift.
    Vector3 trackedPosition() const { return trackedPosition_; }
    Vector3 trackedVelocity() const { return trackedVelocity_; }
    void track(std::uint64_t frame, float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    void start(double dspTime);

    AssetRef<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float dopplerLevel_ = 1;
    int priority_ = 128;

    float startTime_ = 0;      // set while stopped: where the next play starts
    std::uint32_t voice_ = 0;  // the clip's voice ticket from the pool; 0 when none
    Vector3 trackedPosition_;
    Vector3 trackedVelocity_;
    std::uint64_t trackedFrame_ = 0;
    bool tracked_ = false;
};

}  // namespace engine
