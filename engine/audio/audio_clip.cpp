/*
 * Turns sound files into clips for the asset store, and builds clips from samples already in
 * memory. The registered loader picks a decoder by file extension and returns null with a message
 * on failure, which AudioClip::load logs as a warning.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/internal/decoders.h"
#include "engine/log/log.h"

namespace engine {
namespace {

std::shared_ptr<Asset> loadClip(const std::filesystem::path& file, std::string& error) {
    std::string extension = file.extension().string();
    // Lower-cased so that "HIT.WAV" also matches; the unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".wav") return audio_detail::decodeWav(file, error);
    if (extension == ".ogg") return audio_detail::decodeVorbis(file, error);
    error = "unsupported audio format '" + extension + "' (WAV and Ogg Vorbis are)";
    return nullptr;
}

// Our longest generated sound is a fraction of this.
constexpr std::uintmax_t kMaxAudioFileBytes = 64u << 20;

}  // namespace

void registerAudioClipLoader() { AssetStore::registerLoader(AudioClip::assetType, &loadClip, kMaxAudioFileBytes); }

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<std::int16_t> interleaved, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0 || interleaved.size() < static_cast<size_t>(channels))
        return nullptr;
    // Drops a trailing partial frame: 7 stereo samples become 6, or 3 per channel. The check above
    // guarantees that at least one whole frame remains.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(interleaved), channels, frequency));
}

AssetRef<AudioClip> AudioClip::load(std::string_view path) {
    std::string error;
    AssetRef<AudioClip> clip = loadAsset<AudioClip>(path, error);
    if (!clip) log::warning("audio clip '", path, "' not loaded: ", error);
    return clip;
}

}  // namespace engine
