#pragma once
// 16-bit PCM WAV files, the form the game's loader reads.
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/sounds/dsp/signal.h"

namespace snd {

struct Sound {
    Samples left;
    Samples right;  // empty for mono
    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
};

// Rounds to 16 bits; samples beyond full scale are clamped (the generator keeps them below).
bool writeWav(const std::filesystem::path& file, const Sound& sound);

struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::vector<std::int16_t>> channelData;
};
std::optional<WavFile> readWav(const std::filesystem::path& file);

}  // namespace snd
