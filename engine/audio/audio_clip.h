#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

// A decoded sound held as 16-bit samples (interleaved when stereo), loaded from a
// WAV or an Ogg Vorbis file. The audio service uploads it on first play.
class AudioClip : public Asset {
public:
    static constexpr std::string_view assetType = "audio";

    // Null unless there is at least one sample, one or two channels and a positive frequency.
    static std::shared_ptr<AudioClip> fromSamples(std::vector<std::int16_t> interleaved, int channels, int frequency);
    // Through the asset store; a missing or damaged file logs one warning and gives an empty reference.
    static AssetRef<AudioClip> load(std::string_view path);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(data_.size()) / channels_; }  // per channel
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    std::span<const std::int16_t> data() const { return data_; }

private:
    AudioClip(std::vector<std::int16_t> data, int channels, int frequency)
        : data_(std::move(data)), channels_(channels), frequency_(frequency) {}

    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
};

// WAV and Ogg Vorbis files as clips; the audio system registers it where it lives.
void registerAudioClipLoader();

}  // namespace engine
