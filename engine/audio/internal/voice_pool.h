#pragma once
// A fixed set of OpenAL sources shared by every AudioSource. A full pool gives way
// to a new sound by stopping the least important one, so a burst of shots never fails.
#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace engine::audio_detail {

enum class VoiceState { Idle, Scheduled, Playing, Paused };

struct Voice {
    ALuint source = 0;
    VoiceState state = VoiceState::Idle;
    AudioSource* owner = nullptr;
    std::shared_ptr<const AudioClip> clip;  // keeps the clip (and its buffer) alive while it plays
    std::uint32_t ticket = 0;               // names this use of the voice; 0 when idle
    std::uint64_t order = 0;                // when it was taken: older sounds give way first
    bool oneShot = false;
    float volumeScale = 1;
    std::int64_t startSample = 0;  // a scheduled start on the audio clock
    double clipSeconds = 0;        // how far into the clip the frames' steps have played it
    float audibility = 0;          // the gain set at the last update
};

class VoicePool {
public:
    explicit VoicePool(int count);
    VoicePool(const VoicePool&) = delete;
    ~VoicePool();

    // A free voice, else the least important busy one when it matters no more than a sound of
    // `priority` (lower is more important); null when every voice outranks the request.
    Voice* acquire(int priority, AudioSource& owner);
    void release(Voice& voice);
    Voice* find(const AudioSource& owner, std::uint32_t ticket);
    std::span<Voice> voices() { return voices_; }

    int size() const { return static_cast<int>(voices_.size()); }
    int busy() const;
    int stolen() const { return stolen_; }
    int dropped() const { return dropped_; }

private:
    std::vector<Voice> voices_;
    std::uint32_t nextTicket_ = 1;
    std::uint64_t nextOrder_ = 1;
    int stolen_ = 0;
    int dropped_ = 0;
};

}  // namespace engine::audio_detail
