/*
 * Decodes a whole Ogg Vorbis file into memory at once and copies the samples into a clip at the
 * file's own rate and channel count.
 */
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/internal/decoders.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio_detail {

std::shared_ptr<AudioClip> decodeVorbis(const std::filesystem::path& file, std::string& error) {
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &frequency, &decoded);
    if (frames <= 0) {
        // The pointer starts as null, so freeing it is harmless when nothing was allocated.
        std::free(decoded);
        error = "damaged or unreadable Ogg Vorbis file " + file.string();
        return nullptr;
    }
    // The frame count is per channel: 1000 stereo frames are 2000 interleaved samples.
    std::vector<std::int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    auto clip = AudioClip::fromSamples(std::move(samples), channels, frequency);
    if (!clip)
        error = "Ogg Vorbis file " + file.string() + " has " + std::to_string(channels) +
                " channels (mono and stereo are supported)";
    return clip;
}

}  // namespace engine::audio_detail
