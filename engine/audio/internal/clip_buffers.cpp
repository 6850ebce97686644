/*
 * Caches uploaded clip samples, keyed by clip address, without keeping the clips alive. Expired
 * entries are swept only when a lookup misses, just before the new upload.
 */
#include "engine/audio/internal/clip_buffers.h"

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace engine::audio_detail {

ClipBuffers::~ClipBuffers() {
    for (auto& [clip, entry] : entries_) alDeleteBuffers(1, &entry.buffer);
}

void ClipBuffers::dropExpired() {
    // An expired clip's buffer is attached to no voice: voices hold their clip while they play.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

ALuint ClipBuffers::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = entries_.find(clip.get());
    // The address alone is not proof of a match, since a new clip may reuse a dead one's; the weak
    // pointer must still lead to this clip.
    if (found != entries_.end() && found->second.clip.lock() == clip) return found->second.buffer;
    dropExpired();
    // Clears any earlier error, so the check below reports only this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto data = clip->data();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        log::warning("audio: OpenAL refused the samples of clip '", clip->path(), "'");
        // Failures are not cached, so the next request tries again.
        return 0;
    }
    entries_[clip.get()] = Entry{clip, buffer};
    return buffer;
}

}  // namespace engine::audio_detail
