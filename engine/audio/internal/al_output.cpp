/*
 * Opens an OpenAL output and keeps the sample clock that belongs to it. open() tries its
 * candidates in turn, and each attempt hands its device to makeContext(), which either leaves a
 * current context or closes the device so that the next attempt starts from nothing. From then on
 * kind_ decides the behaviour: a real device plays by itself and clock() converts elapsed time to
 * samples, while loopback and silent outputs advance only when render() adds to rendered_.
 */
#include "engine/audio/internal/al_output.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"

namespace engine::audio_detail {
namespace {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A loopback request never falls back to a real device, only to silence. The silent output has no
// context but keeps the requested rate.
std::unique_ptr<AlOutput> AlOutput::open(bool loopback, int sampleRate) {
    std::unique_ptr<AlOutput> out(new AlOutput());
    out->sampleRate_ = sampleRate;
    if (loopback) {
        if (out->openLoopback(sampleRate)) {
            log::info("audio: loopback device, ", out->sampleRate_, " Hz stereo, mixed frame by frame");
            return out;
        }
    } else {
        if (out->openDevice(sampleRate)) {
            log::info("audio: playing on '", out->deviceName(), "' at ", out->sampleRate_, " Hz");
            return out;
        }
        if (out->openLoopback(sampleRate)) {
            log::warning("audio: no sound device could be opened; mixing silently on the loopback device");
            return out;
        }
    }
    out->kind_ = Kind::Silent;
    log::warning("audio: no sound device and no loopback device; sound is off");
    return out;
}

AlOutput::~AlOutput() {
    // The context must stop being current before it is destroyed, and the device can be closed
    // only once its context is gone. Both pointers are null for a silent output.
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

bool AlOutput::makeContext(const ALCint* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        // Clearing both pointers keeps the destructor from freeing them a second time.
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    return true;
}

bool AlOutput::openDevice(int sampleRate) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    if (!makeContext(attributes)) return false;
    kind_ = Kind::Device;
    // The requested frequency is only a hint to OpenAL, so the actual rate is read back; clock()
    // would drift from the sound if it multiplied by the wrong one.
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &sampleRate_);
    if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock"))
        deviceClock_ = alcGetProcAddress(device_, "alcGetInteger64vSOFT");
    openedAtNanoseconds_ = deviceClock_ ? 0 : steadyNanoseconds();
    return true;
}

bool AlOutput::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    // The null device is deliberate: these functions have to be found before a loopback device
    // exists.
    auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!openLoopbackDevice || !renderSamples_) return false;
    device_ = openLoopbackDevice(nullptr);
    if (!device_) return false;
    // No HRTF and no limiter: what the tests measure is the plain gain and panning.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!makeContext(attributes)) return false;
    kind_ = Kind::Loopback;
    return true;
}

std::string AlOutput::deviceName() const {
    const bool full = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const ALCchar* name = alcGetString(device_, full ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    return name ? name : "?";
}

std::int64_t AlOutput::clock() const {
    if (kind_ != Kind::Device) return rendered_;
    std::int64_t nanoseconds = 0;
    if (deviceClock_)
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(deviceClock_)(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    else
        nanoseconds = steadyNanoseconds() - openedAtNanoseconds_;
    // At 48000 Hz, 2,000,000,000 ns becomes 2,000,000 µs, and times 48000 over 1,000,000 that is
    // 96000 samples.
    return nanoseconds / 1000 * sampleRate_ / 1'000'000;  // microseconds first: no overflow in a long session
}

void AlOutput::render(float* out, int frames) {
    if (frames <= 0) return;
    if (kind_ == Kind::Loopback)
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, out, frames);
    else
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    // Silent output counts its frames too, so time on the audio clock still passes without OpenAL.
    rendered_ += frames;
}

}  // namespace engine::audio_detail
