#pragma once
// One OpenAL buffer per clip, uploaded on its first play and deleted once the clip is gone.
#include <AL/al.h>

#include <memory>
#include <unordered_map>

namespace engine {
class AudioClip;
}

namespace engine::audio_detail {

class ClipBuffers {
public:
    ClipBuffers() = default;
    ClipBuffers(const ClipBuffers&) = delete;
    ~ClipBuffers();

    // 0 when OpenAL refuses the data.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };
    void dropExpired();

    std::unordered_map<const AudioClip*, Entry> entries_;
};

}  // namespace engine::audio_detail
