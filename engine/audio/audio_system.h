#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

class World;

struct AudioOptions {
    // Headless runs and tests mix on OpenAL's loopback device: each frame renders its
    // unscaled length of samples, so the audio clock follows simulated time and the mix
    // can be read back. Otherwise the default device plays, falling back to the
    // loopback device (silent) and then to no sound at all.
    bool loopback = false;
    int sampleRate = 48000;
    int maxVoices = 32;
};

// The OpenAL side of one World's AudioSources and AudioListener. Whoever sets up the
// world owns one; it registers with the frame loop while it lives and mixes at render.
class AudioSystem : public Subsystem {
public:
    struct Impl;
    enum class Output { Device, Loopback, Silent };
    static constexpr int kChannels = 2;  // the mix is stereo: 0 left, 1 right

    explicit AudioSystem(World& world, AudioOptions options = {});
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    static AudioSystem* current();

    Output output() const;
    int sampleRate() const;
    double dspTime() const;  // seconds on the audio clock
    std::int64_t dspSample() const;

    int maxVoices() const;
    int voicesInUse() const;
    int voicesStolen() const;  // sounds stopped early to make room
    int playsDropped() const;  // requests refused because every voice outranked them

    // What the listener heard (loopback and silent outputs): the last frame's samples of
    // one channel, and everything mixed since startRecording().
    std::vector<float> lastFrame(int channel) const;
    void startRecording();
    void stopRecording();
    std::vector<float> recording(int channel) const;

    void render() override;

    Impl& impl() { return *impl_; }

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
