// What the listener hears: roll-off against distance, the 2D/3D blend, panning that
// follows both transforms, pitch, Doppler and the global volume.
#include <gtest/gtest.h>

#include "engine/audio/audio_rolloff.h"
#include "tests/engine/audio/audio_scene.h"

namespace {

using namespace audio_testing;
using engine::AudioRolloffMode;
using engine::Vector3;

struct RolloffCase {
    AudioRolloffMode mode;
    float distance;
    float expected;  // worked out by hand for minDistance 2, maxDistance 20
};

TEST(AudioMix, GainAgainstDistanceFollowsTheRolloffFormula) {
    const RolloffCase table[] = {
        {AudioRolloffMode::Logarithmic, 1, 1},
        {AudioRolloffMode::Logarithmic, 2, 1},
        {AudioRolloffMode::Logarithmic, 4, 0.5f},
        {AudioRolloffMode::Logarithmic, 8, 0.25f},
        {AudioRolloffMode::Logarithmic, 16, 0.125f},
        {AudioRolloffMode::Logarithmic, 20, 0.1f},
        {AudioRolloffMode::Logarithmic, 80, 0.1f},
        {AudioRolloffMode::Linear, 1, 1},
        {AudioRolloffMode::Linear, 2, 1},
        {AudioRolloffMode::Linear, 5, 1 - 3.0f / 18},
        {AudioRolloffMode::Linear, 11, 0.5f},
        {AudioRolloffMode::Linear, 17, 1 - 15.0f / 18},
        {AudioRolloffMode::Linear, 20, 0},
        {AudioRolloffMode::Linear, 80, 0},
    };
    AudioScene scene;
    engine::AudioSource& s = scene.source("Hum", {0, 0, 2}, sine(300, 1));
    s.setMinDistance(2);
    s.setMaxDistance(20);
    s.play();
    // The source starts at minDistance, where the gain is 1. Dividing by this level cancels the
    // tone's amplitude and the panning, which stays constant because every position lies straight
    // ahead on the z axis.
    const float atMinDistance = scene.heard();
    ASSERT_GT(atMinDistance, 0.1f);
    for (const RolloffCase& c : table) {
        s.setRolloffMode(c.mode);
        s.transform().setPosition({0, 0, c.distance});
        const float gain = scene.heard() / atMinDistance;
        EXPECT_NEAR(gain, c.expected, 0.002f)
            << (c.mode == AudioRolloffMode::Linear ? "linear" : "logarithmic") << " at " << c.distance << " m";
        // The bare formula is held to a much tighter margin than the mixed signal, so a failure
        // here points at the formula and a failure only above points at the mixing.
        EXPECT_NEAR(engine::rolloffGain(c.mode, c.distance, 2, 20), c.expected, 1e-6f);
    }
}

TEST(AudioMix, SpatialBlendMixesDistanceGainAndPanningTowardTwoD) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Hum", {8, 0, 0}, sine(300, 1));  // hard right
    s.setMinDistance(1);
    s.play();
    struct Heard {
        float left, right;
        // Combining both channels as power gives one loudness figure, whichever side the sound
        // leans to.
        float loudness() const { return std::hypot(left, right); }
    };
    auto heard = [&](float blend, float distance) {
        s.setSpatialBlend(blend);
        s.transform().setPosition({distance, 0, 0});
        scene.step(2);
        return Heard{rms(scene.audio.lastFrame(0)), rms(scene.audio.lastFrame(1))};
    };
    // Each call moves and re-blends the same source, so the results must be stored before they are
    // compared.
    const Heard flat = heard(0, 8), half = heard(0.5f, 8), full = heard(1, 8);
    EXPECT_NEAR(flat.left, flat.right, 1e-4f);
    EXPECT_GT(half.right, half.left * 1.5f);
    EXPECT_LT(full.left, 0.05f * full.right);
    EXPECT_GT(full.right / full.left, half.right / half.left);
    // Against the same direction inside minDistance, the gain blends from 2D's 1 to 3D's 1/8.
    for (float blend : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // At 0.5 the source is inside minDistance, so its distance gain is 1 while its direction
        // is unchanged. The ratio therefore leaves only roll-off: at blend 0.5 and distance 8 it
        // is 1 - 0.5 * 0.875 = 0.5625.
        const float near = heard(blend, 0.5f).loudness();
        EXPECT_NEAR(heard(blend, 8).loudness() / near, 1 - blend * (1 - 0.125f), 0.002f) << "blend " << blend;
    }
}

TEST(AudioMix, PanningFollowsTheSourceAndTheListenerEveryFrame) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Hum", {3, 0, 0}, sine(300, 1));
    s.setMinDistance(10);  // no roll-off: only the direction changes
    s.play();
    // Both checks step two frames before measuring, so the last frame is mixed wholly after the
    // move. The factor of four rules out a sound that is nearly centred.
    auto louderRight = [&] {
        scene.step(2);
        return rms(scene.audio.lastFrame(1)) > 4 * rms(scene.audio.lastFrame(0));
    };
    auto louderLeft = [&] {
        scene.step(2);
        return rms(scene.audio.lastFrame(0)) > 4 * rms(scene.audio.lastFrame(1));
    };
    EXPECT_TRUE(louderRight());
    s.transform().setPosition({-3, 0, 0});
    EXPECT_TRUE(louderLeft());
    scene.listener.transform().setEulerAngles({0, 180, 0});  // turning round puts it on the right
    EXPECT_TRUE(louderRight());
    // The source at x = -3 is now on the +x side of the listener, and a listener turned by 180
    // degrees has +x on its left.
    scene.listener.transform().setPosition({-6, 0, 0});  // walking past it puts it on the left again
    EXPECT_TRUE(louderLeft());
}

TEST(AudioMix, PitchTwoDoublesTheFrequency) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Tone", {0, 0, 0}, sine(441, 2), 0);
    s.play();
    scene.step(2);
    // Twelve frames are 9600 samples, or 0.2 s, which holds about 88 cycles of 441 Hz; that is
    // enough for a margin of 1 Hz.
    EXPECT_NEAR(frequency(scene.record(12)), 441.0, 1.0);
    s.setPitch(2);
    scene.step(2);
    EXPECT_NEAR(frequency(scene.record(12)), 882.0, 2.0);
}

TEST(AudioMix, DopplerRaisesAnApproachingSourceAndLevelZeroTurnsItOff) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Siren", {0, 0, 100}, sine(440, 4));
    // The large minDistance keeps the gain at 1 for the whole approach, so only the pitch changes.
    // Each run of 20 frames covers about 11.4 m, and after four runs the source is still some 54 m
    // short of the listener.
    s.setMinDistance(200);
    s.play();
    const float speed = 343.3f / 10;  // a tenth of the speed of sound, toward the listener
    auto heardWhileMoving = [&] {
        scene.audio.startRecording();
        for (int i = 0; i < 20; ++i) {
            s.transform().translate({0, 0, -speed / 60}, engine::Space::World);
            scene.step();
        }
        return frequency(scene.audio.recording(0));
    };
    heardWhileMoving();  // settle the tracked velocity
    // A source approaching at a tenth of the speed of sound is heard at 440 / (1 - 0.1), about 489
    // Hz.
    EXPECT_NEAR(heardWhileMoving(), 440.0 / 0.9, 3.0);
    s.setDopplerLevel(0);
    // This run is thrown away so that the measured one contains no sound from before the Doppler
    // level changed.
    heardWhileMoving();
    EXPECT_NEAR(heardWhileMoving(), 440.0, 1.5);
}

TEST(AudioMix, GlobalVolumeScalesAndZeroSilencesEverything) {
    AudioScene scene;
    scene.source("Near", {0, 0, 1}, sine(300, 1)).play();
    // Whole cycles per frame keep each frame's loudness the same.
    scene.source("Flat", {50, 0, 0}, sine(480, 1), 0).play();
    // Only the one-shot at 900 Hz sounds here; the source's own 600 Hz clip is never started. The
    // three tones thus cover a 3D source, a 2D source and a one-shot under one volume.
    scene.source("Shot", {0, 0, 3}, sine(600, 1)).playOneShot(ref(sine(900, 1)));
    const float full = scene.heard();
    ASSERT_GT(full, 0.1f);
    engine::AudioListener::setVolume(0.5f);
    EXPECT_NEAR(scene.heard() / full, 0.5f, 0.002f);
    engine::AudioListener::setVolume(0);
    EXPECT_EQ(scene.heard(), 0.0f);
    // The volume is static rather than part of the scene, so this step also leaves it at full when
    // the test ends.
    engine::AudioListener::setVolume(1);
    EXPECT_NEAR(scene.heard() / full, 1.0f, 0.002f);
}

}  // namespace
