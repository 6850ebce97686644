/*
 * Hands out a fixed array of OpenAL sources, stealing a busy one when none is idle. Each
 * acquisition gets a fresh ticket, so a holder whose voice was stolen finds nothing through
 * find().
 */
#include "engine/audio/internal/voice_pool.h"

#include "engine/audio/audio_source.h"

namespace engine::audio_detail {
namespace {

int priorityOf(const Voice& v) { return v.owner ? v.owner->priority() : 0; }

// True when `a` should give way before `b`.
bool yieldsBefore(const Voice& a, const Voice& b) {
    // A larger number is less important, so 200 gives way before 100; ties go to the quieter
    // voice, then to the older.
    if (priorityOf(a) != priorityOf(b)) return priorityOf(a) > priorityOf(b);
    if (a.audibility != b.audibility) return a.audibility < b.audibility;
    return a.order < b.order;
}

}  // namespace

// At least one voice is made, so acquire() always has a candidate to look at.
VoicePool::VoicePool(int count) : voices_(static_cast<size_t>(count > 0 ? count : 1)) {
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        // Every voice is placed relative to the listener: the service does the world-to-listener step.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

VoicePool::~VoicePool() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
}

Voice* VoicePool::acquire(int priority, AudioSource& owner) {
    Voice* chosen = nullptr;
    for (Voice& v : voices_) {
        if (v.state == VoiceState::Idle) {
            chosen = &v;
            break;
        }
        if (!chosen || yieldsBefore(v, *chosen)) chosen = &v;
    }
    if (chosen->state != VoiceState::Idle) {
        // A request of 128 is refused if the weakest voice has 100, but takes over one that has
        // 128.
        if (priorityOf(*chosen) < priority) {
            ++dropped_;
            return nullptr;
        }
        ++stolen_;
        release(*chosen);
    }
    chosen->owner = &owner;
    chosen->ticket = nextTicket_++;
    if (nextTicket_ == 0) nextTicket_ = 1;
    chosen->order = nextOrder_++;
    // The voice is still Idle here; until the caller changes its state, another acquire() may pick
    // it again.
    return chosen;
}

void VoicePool::release(Voice& v) {
    alSourceStop(v.source);
    // Detach the buffer before the reset drops the clip, because OpenAL won't delete a buffer
    // still attached to a source.
    alSourcei(v.source, AL_BUFFER, 0);
    ALuint source = v.source;
    v = Voice{};
    v.source = source;
}

Voice* VoicePool::find(const AudioSource& owner, std::uint32_t ticket) {
    if (ticket == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.ticket == ticket && v.owner == &owner) return &v;
    return nullptr;
}

int VoicePool::busy() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.state != VoiceState::Idle;
    return n;
}

}  // namespace engine::audio_detail
