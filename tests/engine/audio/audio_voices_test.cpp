// The voice pool: overlapping one-shots, a burst larger than the pool, and priorities.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/audio/audio_scene.h"

namespace {

using namespace audio_testing;

// A 300 Hz tone makes exactly five cycles per frame, so shots started whole frames apart add in
// phase. Volumes 1, 0.5 and 0.5 then sum to twice the first shot's loudness.
TEST(AudioVoices, OneShotsOverlapOnTheirOwnVoices) {
    AudioScene scene;
    engine::AudioSource& gun = scene.source("Gun", {0, 0, 0}, nullptr, 0);
    auto shot = ref(sine(300, 0.5f));
    gun.playOneShot(shot);
    const float one = scene.heard();
    gun.playOneShot(shot, 0.5f);  // in step with the first: loudness adds
    scene.step(2);
    gun.playOneShot(shot, 0.5f);  // four frames late, so 300 Hz lines up again
    scene.step(2);
    EXPECT_EQ(scene.audio.voicesInUse(), 3);
    EXPECT_TRUE(gun.isPlaying());
    scene.step(2);
    EXPECT_NEAR(std::hypot(rms(scene.audio.lastFrame(0)), rms(scene.audio.lastFrame(1))) / one, 2.0f, 0.01f);
    // Each shot lasts 30 frames, so even the one started last has ended by now and every voice is
    // back in the pool.
    scene.step(30);
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_EQ(scene.audio.voicesInUse(), 0);
}

// Eight shots fill the pool, and each of the other 32 takes over a voice already in use. This is
// normal operation, so nothing may be logged as a warning or error.
TEST(AudioVoices, ABurstLargerThanThePoolStealsQuietlyAndKeepsPlaying) {
    AudioScene scene(8);
    engine::AudioSource& gun = scene.source("Gun", {0, 0, 0}, nullptr, 0);
    auto shot = ref(sine(300, 1));
    engine::log::Capture log;
    for (int i = 0; i < 40; ++i) gun.playOneShot(shot);
    scene.step(2);
    EXPECT_EQ(scene.audio.voicesInUse(), 8);
    EXPECT_EQ(scene.audio.voicesStolen(), 32);
    EXPECT_GT(rms(scene.audio.lastFrame(0)), 0.1f);
    EXPECT_TRUE(log.lines(engine::log::Level::Warning).empty());
    EXPECT_TRUE(log.lines(engine::log::Level::Error).empty());
}

// A lower number means a more important sound. Music takes one of four voices and three shots fill
// the rest, so the other seven shots steal from earlier shots, never from the music. The birds at
// 256 rank below everything playing, so their play is dropped and not counted as a steal.
TEST(AudioVoices, ImportantSoundsAreNotStolenByLesserOnes) {
    AudioScene scene(4);
    engine::AudioSource& music = scene.source("Music", {0, 0, 0}, sine(300, 2), 0);
    music.setPriority(0);
    music.play();
    engine::AudioSource& gun = scene.source("Gun", {0, 0, 0}, nullptr, 0);
    for (int i = 0; i < 10; ++i) gun.playOneShot(ref(sine(600, 1)));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(scene.audio.voicesStolen(), 7);
    engine::AudioSource& ambience = scene.source("Birds", {0, 0, 0}, nullptr, 0);
    ambience.setPriority(256);
    ambience.playOneShot(ref(sine(900, 1)));
    EXPECT_FALSE(ambience.isPlaying());
    EXPECT_EQ(scene.audio.playsDropped(), 1);
    scene.step(2);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(scene.audio.voicesInUse(), 4);
}

// No priorities are set, so all three sources rank alike and loudness decides: the source at 50 is
// far quieter than the one at 1.
TEST(AudioVoices, AmongEqualsTheQuietestGivesWayFirst) {
    AudioScene scene(2);
    engine::AudioSource& near = scene.source("Near", {0, 0, 1}, sine(300, 2));
    engine::AudioSource& far = scene.source("Far", {0, 0, 50}, sine(300, 2));
    near.play();  // the older one: age alone would pick it
    far.play();
    scene.step();
    scene.source("New", {0, 0, 1}, sine(300, 2)).play();
    EXPECT_TRUE(near.isPlaying());
    EXPECT_FALSE(far.isPlaying());
}

}  // namespace
