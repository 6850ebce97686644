// Playback over time on the audio clock: scheduled starts, the end of a clip, pausing,
// the playback position, and the clock itself.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_settings.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_scene.h"

namespace {

using namespace audio_testing;

// Returns the index of the first sample clearly above silence, or -1 if there is none. It is exact
// only for signals that jump straight to their level, as level() does; a sine would cross the
// threshold late.
int firstAudible(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 1e-3f) return static_cast<int>(i);
    return -1;
}

TEST(AudioClock, AdvancesByEachFrameOfUnscaledTimeEvenWhenTheGameIsPaused) {
    AudioScene scene;
    EXPECT_EQ(scene.audio.dspSample(), 0);
    scene.step(3);
    EXPECT_EQ(scene.audio.dspSample(), 3 * kFrameSamples);
    // A time scale of 0 stops game time, yet three more frames must still add 3 * 800 samples. The
    // total of 4800 samples at 48 kHz is the 0.1 s expected from dspTime().
    engine::Time::setTimeScale(0);
    scene.step(3);
    EXPECT_EQ(scene.audio.dspSample(), 6 * kFrameSamples);
    EXPECT_DOUBLE_EQ(engine::AudioSettings::dspTime(), 6.0 / 60.0);
}

TEST(AudioPlayback, ScheduledStartLandsOnItsSample) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Click", {0, 0, 0}, level(0.5f), 0);
    scene.step(2);
    // The delays fall inside a frame (1234 = 800 + 434), exactly on a frame boundary (800), and
    // seven samples into the fourth frame (2407). Recording five frames, 4000 samples, is enough
    // to catch the latest.
    for (int delay : {1234, kFrameSamples, 3 * kFrameSamples + 7}) {
        // The source loops, so the sound from the previous delay has to be stopped or it would be
        // heard at once.
        s.stop();
        const std::int64_t now = scene.audio.dspSample();
        s.playScheduled(static_cast<double>(now + delay) / kRate);
        EXPECT_TRUE(s.isPlaying()) << "a scheduled sound counts as playing";
        // No frame is stepped between reading the clock and recording, so index 0 of the recording
        // is the sample `now` and the first audible index equals the delay.
        EXPECT_EQ(firstAudible(scene.record(5)), delay);
    }
}

TEST(AudioPlayback, IsPlayingTurnsFalseAtTheClipsEndUnlessItLoops) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Beep", {0, 0, 0}, level(0.1f), 0);  // six frames long
    s.setLoop(false);
    s.play();
    scene.step(5);
    EXPECT_TRUE(s.isPlaying());
    // Seven frames have now passed against a clip of six. In the looping case, 20 frames run past
    // the clip's end three times.
    scene.step(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rms(scene.audio.lastFrame(0)), 0.0f);
    s.setLoop(true);
    s.play();
    scene.step(20);
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioPlayback, PitchTwoEndsTheClipInHalfTheTime) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Beep", {0, 0, 0}, level(0.5f), 0);  // thirty frames
    s.setLoop(false);
    auto framesUntilSilent = [&](float pitch) {
        s.setPitch(pitch);
        s.play();
        int frames = 0;
        // The limit of 100 frames turns a sound that never ends into a failed comparison instead
        // of a hang.
        while (s.isPlaying() && frames < 100) {
            scene.step();
            ++frames;
        }
        return frames;
    };
    EXPECT_NEAR(framesUntilSilent(1), 30, 1);
    EXPECT_NEAR(framesUntilSilent(2), 15, 1);
}

// Six frames of 1/60 s move the position by 0.1 s. The six paused frames must add nothing, so the
// position after resuming is 0.2 and not 0.3.
TEST(AudioPlayback, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Hum", {0, 0, 0}, sine(300, 2), 0);
    s.play();
    scene.step(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    scene.step(6);
    EXPECT_EQ(rms(scene.audio.lastFrame(0)), 0.0f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    scene.step(6);
    EXPECT_GT(rms(scene.audio.lastFrame(0)), 0.1f);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}

TEST(AudioPlayback, ListenerPauseHoldsEverySourceAndReleasesThem) {
    AudioScene scene;
    engine::AudioSource& a = scene.source("A", {0, 0, 0}, sine(300, 2), 0);
    engine::AudioSource& b = scene.source("B", {0, 0, 2}, sine(600, 2));
    a.play();
    b.play();
    scene.step(6);
    engine::AudioListener::setPause(true);
    scene.step(6);
    EXPECT_EQ(scene.heard(), 0.0f);
    EXPECT_NEAR(a.time(), 0.1f, 1e-3f);
    EXPECT_NEAR(b.time(), 0.1f, 1e-3f);
    engine::AudioListener::setPause(false);
    EXPECT_GT(scene.heard(), 0.1f);
    // heard() itself steps two frames, which is where the extra 2 / 60 s comes from. The frames
    // stepped during the pause leave no trace in the position.
    EXPECT_NEAR(a.time(), 0.1f + 2.0f / 60, 1e-3f);
}

TEST(AudioPlayback, TimeSetBeforePlayOrWhilePlayingMovesThePosition) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Music", {0, 0, 0}, sine(300, 4), 0);
    s.setTime(1.5f);
    s.play();
    scene.step(6);
    EXPECT_NEAR(s.time(), 1.6f, 1e-3f);
    s.setTime(0.25f);
    // The new position has to be readable at once, before another frame is mixed.
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    scene.step(6);
    EXPECT_NEAR(s.time(), 0.35f, 1e-3f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST(AudioPlayback, DisablingTheSourceStopsItsSounds) {
    AudioScene scene;
    engine::AudioSource& s = scene.source("Hum", {0, 0, 0}, sine(300, 2), 0);
    s.play();
    s.playOneShot(ref(sine(600, 2)));
    scene.step(2);
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // The looping clip and the one-shot hold separate voices, and both must be given back without
    // waiting for a step.
    EXPECT_EQ(scene.audio.voicesInUse(), 0);
    EXPECT_EQ(scene.heard(), 0.0f);
}

// The default device is whatever the machine has; without a sound card the service falls
// back and says so in one line, and sources keep working.
TEST(AudioDevice, DefaultDeviceOrItsFallbackSaysWhichAndKeepsWorking) {
    testing_support::HeadlessWorld headless;
    engine::log::Capture log;
    engine::AudioSystem audio(headless.world());
    int audioLines = 0;
    for (const auto& line : log.lines()) audioLines += line.find("audio:") != std::string::npos;
    EXPECT_EQ(audioLines, 1);
    EXPECT_NE(audio.output(), engine::AudioSystem::Output::Silent);
    auto* s = headless.create("Speaker").addComponent<engine::AudioSource>();
    s->playOneShot(ref(sine(300, 1)));
    EXPECT_TRUE(s->isPlaying());
    headless.step(3);
    // A real device plays in real time, but the clock game logic reads moves with the frames' steps.
    EXPECT_EQ(audio.dspSample(), 3 * kFrameSamples);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(audio.dspSample(), 3 * kFrameSamples);
}

// Guns and explosives ask whether a sound still plays: the answer follows the frames'
// steps, not the wall clock, so a windowed run and a headless one tell the same story.
TEST(AudioDevice, ASoundPlaysForItsLengthInFrameStepsWhateverTheOutput) {
    testing_support::HeadlessWorld headless;
    engine::AudioSystem audio(headless.world());
    auto* s = headless.create("Speaker").addComponent<engine::AudioSource>();
    s->setClip(ref(sine(300, 0.5f)));
    s->play();
    headless.step(29);  // 0.483 s, as fast as the machine goes
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29.0 / 60, 1e-3);
    headless.step(2);
    EXPECT_FALSE(s->isPlaying());

    s->setPitch(2);  // twice as fast through the clip: done in half the frames
    s->play();
    headless.step(14);
    EXPECT_TRUE(s->isPlaying());
    headless.step(2);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
