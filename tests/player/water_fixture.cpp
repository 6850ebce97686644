/*
 * Writes the scene text of a pool with its emitters, and measures what the running scene does with
 * it. The object names in water() are the ones that zone() and splashParticles() look up, so they
 * must change together. The two recording helpers step the world themselves and leave it that much
 * later.
 */
#include "tests/player/water_fixture.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace water_test {
namespace {

std::string num(float v) { return std::to_string(v); }

// Emitters that only burst when told, and keep what they emitted long enough to be counted.
std::string emitter(float rate) {
    return R"({"type": "ParticleSystem", "playOnAwake": false, "loop": false, "startSpeed": 0, "startLifetime": 60,
               "simulationSpace": "World", "emissionRate": )" +
           num(rate) + "}";
}

}  // namespace

// Set in the constructor so that it is in place before a test calls build() or load().
WaterFixture::WaterFixture() {
    cameraComponents = R"(, {"type": "Footsteps"}, {"type": "AudioListener"},
                            {"type": "CameraControl", "enabled": false, "playerObj": "player"})";
}

std::string WaterFixture::water(const Pool& pool) {
    // The box is placed by its centre: a top of 2 and a bottom of -0.5 give a height of 2.5 and a
    // centre at 0.75.
    const float height = pool.top - pool.bottom;
    return R"({"id": "water", "name": "Water", "position": [)" + num(pool.x) + ", " + num(pool.bottom + height * 0.5f) +
           ", " + num(pool.z) + R"(], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [)" +
           num(pool.width) + ", " + num(height) + ", " + num(pool.length) + R"(]},
                {"type": "WaterZone", "waterSplash": "splash", "rippleEffect": "ripples",
                 "splashTrailEffect": "trail")" +
           pool.zoneFields + R"(}]},
            {"id": "splash", "name": "Splash", "components": [)" +
           emitter(12) + R"(],
             "children": [{"name": "Splash Spray", "components": [)" +
           emitter(5) + R"(]}]},
            {"id": "ripples", "name": "Ripples", "components": [)" +
           emitter(0) + R"(]},
            {"id": "trail", "name": "Splash Trail", "components": [)" +
           emitter(0) + "]}";
}

WaterZone& WaterFixture::zone() {
    WaterZone* z = object("Water").getComponent<WaterZone>();
    // Throwing ends the test with a message instead of dereferencing null.
    if (!z) throw std::runtime_error("no water zone");
    return *z;
}

int WaterFixture::particlesOf(std::string_view objectName) {
    return object(objectName).getComponent<engine::ParticleSystem>()->particleCount();
}

int WaterFixture::splashParticles() { return particlesOf("Splash") + particlesOf("Splash Spray"); }

// The default 2400 samples last 0.05 s.
engine::AssetRef<engine::AudioClip> WaterFixture::tone(const char* name, std::int16_t level, int samples) {
    return {name, engine::AudioClip::fromSamples(std::vector<std::int16_t>(samples, level), 1, 48000)};
}

float WaterFixture::loudestOver(double seconds) {
    world.audio().startRecording();
    // The parameter hides the fixture's seconds(), hence `this->`.
    this->seconds(seconds);
    world.audio().stopRecording();
    float peak = 0;
    for (float s : world.audio().recording(0)) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

int WaterFixture::onsetsOver(double seconds) {
    world.audio().startRecording();
    this->seconds(seconds);
    world.audio().stopRecording();
    const std::vector<float> heard = world.audio().recording(0);
    // A fiftieth of a second, 20 ms: 960 samples at 48 kHz.
    const int quietGap = world.audio().sampleRate() / 50;
    int onsets = 0;
    // Starts as a full gap, so a sound on the very first sample counts.
    int quiet = quietGap;
    for (float s : heard) {
        if (std::fabs(s) < 0.01f) {
            ++quiet;
            continue;
        }
        if (quiet >= quietGap) ++onsets;
        // Any audible sample restarts the gap, so overlapping sounds count as one onset.
        quiet = 0;
    }
    return onsets;
}

}  // namespace water_test
