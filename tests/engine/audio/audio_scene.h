#pragma once
// A headless world mixing on the loopback device, with a listener at the origin looking
// down +z, and the test signals and measurements the audio tests share.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "tests/support/headless_world.h"

namespace audio_testing {

constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;

struct AudioScene {
    explicit AudioScene(int maxVoices = 32);

    testing_support::HeadlessWorld headless;
    engine::AudioSystem audio;
    engine::Object& listener;

    engine::AudioSource& source(const std::string& name, engine::Vector3 position,
                                std::shared_ptr<engine::AudioClip> clip, float spatialBlend = 1);
    void step(int frames = 1) { headless.step(frames); }
    // Loudness of the last frame over both channels, after one frame to let gain changes settle.
    float heard();
    std::vector<float> record(int frames, int channel = 0);
};

// A sine of `hz`, `seconds` long, at `amplitude` of full scale.
std::shared_ptr<engine::AudioClip> sine(float hz, float seconds, float amplitude = 0.5f, int rate = kRate);
// A constant level: the first audible sample shows exactly where playback began.
std::shared_ptr<engine::AudioClip> level(float seconds, float amplitude = 0.5f);
engine::AssetRef<engine::AudioClip> ref(std::shared_ptr<engine::AudioClip> clip);

float rms(const std::vector<float>& samples);
// From the zero crossings of a steady tone.
double frequency(const std::vector<float>& samples, int rate = kRate);

// A PCM (or, with isFloat, IEEE float) WAV file of `samples`.
template <class Sample>
void writeWav(const std::filesystem::path& file, const std::vector<Sample>& samples, int channels, int rate,
              bool isFloat = false);

template <class Sample>
void writeWav(const std::filesystem::path& file, const std::vector<Sample>& samples, int channels, int rate,
              bool isFloat) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(Sample));
    const auto frameBytes = static_cast<std::uint16_t>(channels * sizeof(Sample));
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(isFloat ? 3 : 1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * frameBytes);
    u16(frameBytes);
    u16(static_cast<std::uint16_t>(8 * sizeof(Sample)));
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace audio_testing
