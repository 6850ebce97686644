/*
 * Builds the scene, signals and measurements that the audio tests share. A test adds sources to a
 * scene, steps the headless world so the loopback device mixes frames, then measures the last
 * frame or a recording. Signals are generated as sixteen-bit mono clips, so expected loudness,
 * pitch and timing can be worked out by hand.
 */
#include "tests/engine/audio/audio_scene.h"

#include <cmath>
#include <numbers>

namespace audio_testing {

// Members are initialised in the order the struct declares them: the world first, then the audio
// system that uses it, then the listener created in it. Destruction runs in reverse, so the audio
// system goes before its world.
AudioScene::AudioScene(int maxVoices)
    : audio(headless.world(), engine::AudioOptions{.loopback = true, .sampleRate = kRate, .maxVoices = maxVoices}),
      listener(headless.create("Listener")) {
    listener.addComponent<engine::AudioListener>();
}

engine::AudioSource& AudioScene::source(const std::string& name, engine::Vector3 position,
                                        std::shared_ptr<engine::AudioClip> clip, float spatialBlend) {
    engine::Object& o = headless.create(name);
    o.transform().setPosition(position);
    auto* s = o.addComponent<engine::AudioSource>();
    s->setClip(ref(std::move(clip)));
    s->setSpatialBlend(spatialBlend);
    // Looping keeps a short tone sounding however many frames a test steps; tests about a clip's
    // end switch it off.
    s->setLoop(true);
    return *s;
}

float AudioScene::heard() {
    step(2);
    return std::hypot(rms(audio.lastFrame(0)), rms(audio.lastFrame(1)));
}

std::vector<float> AudioScene::record(int frames, int channel) {
    audio.startRecording();
    step(frames);
    audio.stopRecording();
    return audio.recording(channel);
}

std::shared_ptr<engine::AudioClip> sine(float hz, float seconds, float amplitude, int rate) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    // The phase is computed from the index in double precision, so no rounding error builds up
    // over a long clip.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    return engine::AudioClip::fromSamples(std::move(samples), 1, rate);
}

std::shared_ptr<engine::AudioClip> level(float seconds, float amplitude) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate),
                                      static_cast<std::int16_t>(32767.0f * amplitude));
    return engine::AudioClip::fromSamples(std::move(samples), 1, kRate);
}

engine::AssetRef<engine::AudioClip> ref(std::shared_ptr<engine::AudioClip> clip) {
    return engine::AssetRef<engine::AudioClip>{"", std::move(clip)};
}

float rms(const std::vector<float>& samples) {
    // No samples count as silence, which also avoids dividing by zero.
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

double frequency(const std::vector<float>& samples, int rate) {
    // Time between the first and last upward crossing over the whole cycles between them.
    double first = -1, last = -1;
    // Starting at -1 makes the first crossing count as zero cycles: three crossings enclose two
    // whole cycles.
    int cycles = -1;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            // Places the crossing between two samples by linear interpolation: going from -0.25 at
            // index 10 to 0.75 at index 11 gives 10 + 0.25 = 10.25.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0) first = at;
            last = at;
            ++cycles;
        }
    }
    // Fewer than two upward crossings enclose no cycle, so silence or a constant level gives 0.
    return cycles > 0 ? cycles * rate / (last - first) : 0.0;
}

}  // namespace audio_testing
