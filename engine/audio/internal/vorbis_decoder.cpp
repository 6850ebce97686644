#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/internal/decoders.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio_detail {

namespace {

// Ten minutes of stereo at 48 kHz: longer is no sound effect or song of ours.
constexpr unsigned kMaxDecodedFrames = 10u * 60u * 48000u;

// The decoded length as the stream's header states it, read before anything is decoded.
unsigned statedFrames(const std::filesystem::path& file) {
    int error = 0;
    stb_vorbis* stream = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
    if (!stream) return 0;
    unsigned frames = stb_vorbis_stream_length_in_samples(stream);
    stb_vorbis_close(stream);
    return frames;
}

}  // namespace

std::shared_ptr<AudioClip> decodeVorbis(const std::filesystem::path& file, std::string& error) {
    if (statedFrames(file) > kMaxDecodedFrames) {
        error = "Ogg Vorbis file " + file.string() + " decodes to more than ten minutes of sound";
        return nullptr;
    }
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &frequency, &decoded);
    if (frames <= 0) {
        std::free(decoded);
        error = "damaged or unreadable Ogg Vorbis file " + file.string();
        return nullptr;
    }
    std::vector<std::int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    auto clip = AudioClip::fromSamples(std::move(samples), channels, frequency);
    if (!clip)
        error = "Ogg Vorbis file " + file.string() + " has " + std::to_string(channels) +
                " channels (mono and stereo are supported)";
    return clip;
}

}  // namespace engine::audio_detail
