// Loading clips: what a decoded file holds, and that a bad file is a log line, not a crash.
#include <gtest/gtest.h>

#include <fstream>
#include "engine/audio/audio_clip.h"
#include "engine/content/content_root.h"
#include "engine/core/asset.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_scene.h"

namespace {

using namespace audio_testing;
using engine::AudioClip;

// Clips are named from the asset roots: here the test's folder and the checked-in test data.
class AudioClipFiles : public ::testing::Test {
protected:
    // The test folder receives the written files, while the second root supplies the checked-in
    // Ogg file. The world member is built before this body runs, so its folder can be used here.
    AudioClipFiles() { engine::AssetStore::setRoots({headless.folder(), AUDIO_TEST_DATA}); }
    // Sets the content root to the value it already has, to take back the roots put in place by
    // the constructor.
    ~AudioClipFiles() override { engine::setContentRoot(engine::contentRoot()); }

    testing_support::HeadlessWorld headless;
    std::filesystem::path file(const std::string& name) const { return headless.folder() / name; }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes exact, as text mode on Windows would expand line feeds.
        // Writing a std::string also keeps its zero bytes.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
};

TEST_F(AudioClipFiles, WavKeepsItsSamplesRateAndChannels) {
    std::vector<std::int16_t> stereo;
    // The two channels are interleaved with opposite signs, so a swap or a shift by one shows up:
    // frame 1000 sits at indices 2000 and 2001 with the values 1000 and -1000.
    for (int i = 0; i < 2205; ++i) {
        stereo.push_back(static_cast<std::int16_t>(i));
        stereo.push_back(static_cast<std::int16_t>(-i));
    }
    writeWav(file("tone.wav"), stereo, 2, 22050);
    auto clip = AudioClip::load("tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, not single values: 4410 values in two channels are 2205 frames,
    // which at 22050 per second last 0.1 s.
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    ASSERT_EQ(clip->data().size(), stereo.size());
    EXPECT_EQ(clip->data()[2 * 1000], 1000);
    EXPECT_EQ(clip->data()[2 * 1000 + 1], -1000);
}

TEST_F(AudioClipFiles, FloatWavBecomesSixteenBit) {
    writeWav(file("float.wav"), std::vector<float>{0.0f, 0.5f, -0.5f, 1.0f}, 1, 48000, true);
    auto clip = AudioClip::load("float.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 48000);
    ASSERT_EQ(clip->samples(), 4);
    EXPECT_EQ(clip->data()[0], 0);
    // 0.5 * 32768 = 16384; the tolerance of 2 also admits a scale of 32767.
    EXPECT_NEAR(clip->data()[1], 16384, 2);
    EXPECT_NEAR(clip->data()[2], -16384, 2);
    // Full scale would be 32768, one more than sixteen bits can hold, so it has to stay at the top
    // and not wrap to a negative value.
    EXPECT_GE(clip->data()[3], 32766);
}

TEST_F(AudioClipFiles, OggVorbisDecodes) {
    auto clip = AudioClip::load("sine_440hz_22050.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    std::vector<float> samples;
    for (std::int16_t s : clip->data()) samples.push_back(static_cast<float>(s) / 32768.0f);
    EXPECT_NEAR(frequency(samples, 22050), 440.0, 2.0);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Vorbis is lossy, so level
    // and pitch are compared with some room.
    EXPECT_NEAR(rms(samples), 0.5f / std::sqrt(2.0f), 0.03f);
}

TEST_F(AudioClipFiles, BadFilesLogALineAndGiveNoClip) {
    // The explicit lengths are needed because the text holds zero bytes: without them the string
    // would end at the first one.
    const std::string wavHeader = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    writeBytes("noise.wav", "this is not a sound at all");
    writeBytes("cut.wav", wavHeader + std::string("\x10\x00\x00\x00\x01\x00", 6));
    writeBytes("noise.ogg", "OggS but nothing after it");
    writeBytes("clip.mp3", "ID3");
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {"noise.wav", "damaged WAV"}, {"cut.wav", "damaged WAV"},
        {"noise.ogg", "Ogg Vorbis"},  {"clip.mp3", "unsupported audio format"},
        {"sounds/no_such_sound.wav", "missing asset"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one warning belongs to this file alone.
        engine::log::Capture log;
        auto clip = AudioClip::load(c.path);
        EXPECT_FALSE(clip) << c.path;
        ASSERT_EQ(log.lines(engine::log::Level::Warning).size(), 1u) << c.path;
        EXPECT_TRUE(log.contains(c.says)) << c.path << ": " << log.lines().front();
    }
}

TEST(AudioClipSamples, RejectsWhatOpenAlCannotPlay) {
    // No samples, six channels and a rate of zero are each refused with an empty result.
    EXPECT_FALSE(AudioClip::fromSamples({}, 1, 48000));
    EXPECT_FALSE(AudioClip::fromSamples({1, 2, 3, 4, 5, 6}, 6, 48000));
    EXPECT_FALSE(AudioClip::fromSamples({1, 2}, 1, 0));
    // Three values in two channels make one whole frame; the value left over is dropped and the
    // clip is still made.
    auto oddStereo = AudioClip::fromSamples({1, 2, 3}, 2, 8000);
    ASSERT_TRUE(oddStereo);
    EXPECT_EQ(oddStereo->samples(), 1);
}

// A scene names its clip by path; playOnAwake starts it as the scene wakes.
TEST_F(AudioClipFiles, SceneSourcePlaysItsClipOnAwake) {
    // The audio system must exist before the scene loads, since the source starts during loading:
    // isPlaying is already true before the first step. As a local it is also destroyed before the
    // fixture's world.
    engine::AudioSystem audio(headless.world(), engine::AudioOptions{.loopback = true});
    writeWav(file("hum.wav"), std::vector<std::int16_t>(48000, 8000), 1, 48000);
    const std::string scene = R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "hum.wav", "loop": true,
         "rolloffMode": "Linear", "spatialBlend": 1, "maxDistance": 40, "volume": 0.5}]}]})";
    ASSERT_EQ(headless.loadSceneJson(scene), std::vector<std::string>{});
    auto* source = headless.find("Speaker")->getComponent<engine::AudioSource>();
    EXPECT_EQ(source->rolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->maxDistance(), 40.0f);
    EXPECT_TRUE(source->isPlaying());
    headless.step(2);
    // The clip is a constant 8000 / 32768, about 0.24, and volume 0.5 halves it to 0.12. The low
    // limit leaves room for what spatial mixing takes away.
    EXPECT_GT(rms(audio.lastFrame(0)), 0.01f);
}

}  // namespace
