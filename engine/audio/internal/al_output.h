#pragma once
// Where the mix goes: the default OpenAL device, the loopback device (rendered on
// demand, so the mix follows simulated frames), or nowhere when neither opens.
#include <cstdint>
#include <memory>
#include <string>

#include <AL/alc.h>

namespace engine::audio_detail {

class AlOutput {
public:
    enum class Kind { Device, Loopback, Silent };
    static constexpr int kChannels = 2;

    // Opens what was asked for, falling back from the device to the loopback device and then
    // to silence; writes the one log line saying which.
    static std::unique_ptr<AlOutput> open(bool loopback, int sampleRate);
    AlOutput(const AlOutput&) = delete;
    ~AlOutput();

    Kind kind() const { return kind_; }
    int sampleRate() const { return sampleRate_; }
    bool hasContext() const { return context_ != nullptr; }
    // The audio clock in samples: rendered so far, or the device's own clock.
    std::int64_t clock() const;
    // Loopback and silent outputs only: the next `frames` stereo frames into `out`.
    void render(float* out, int frames);

private:
    AlOutput() = default;
    bool openDevice(int sampleRate);
    bool openLoopback(int sampleRate);
    bool makeContext(const ALCint* attributes);
    std::string deviceName() const;

    Kind kind_ = Kind::Silent;
    int sampleRate_ = 48000;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::int64_t rendered_ = 0;
    std::int64_t openedAtNanoseconds_ = 0;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
    void* deviceClock_ = nullptr;    // alcGetInteger64vSOFT, when the device has a clock
};

}  // namespace engine::audio_detail
