// One-shot sounds at a place: the pooled audio object plays the clip with the caller's
// settings, hides itself after the clip's length in game time, and is taken over when
// every copy is busy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_settings.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "tests/engine/math/math_expect.h"
#include "tests/weapons/pool_fixture.h"
#include "weapons/play_audio_at_pos.h"

namespace weapons_test {
namespace {

constexpr double kFrame = testing_support::HeadlessWorld::kFrameSeconds;

class PlayClipAt : public PoolFixture {
protected:
    // The audio entry is number 0 and a frame has already run, so tests can play at once and find
    // the objects through copy(0, index).
    PlayClipAt() {
        loadPool(R"("objRegistry": [{"prefab": "Pool/OneShotAudio", "poolSize": 30}])");
        headless.step();
    }
};

TEST_F(PlayClipAt, PlaysTheClipWithTheCallersSettingsAtThePlace) {
    auto shot = clip(2);
    engine::AudioSource* source = PlayAudioAtPos::PlayClipAt(shot, {1, 2, 3}, 0.8f, 0.5f, 1.25f, 3, 500);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->object(), &copy(0, 0));
    EXPECT_TRUE(source->object().activeInHierarchy());
    EXPECT_TRUE(engine::vectorsNear(source->transform().position(), {1, 2, 3}));
    EXPECT_EQ(source->clip().get(), shot.get());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
    EXPECT_FLOAT_EQ(source->minDistance(), 3);
    EXPECT_FLOAT_EQ(source->maxDistance(), 500);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.voicesInUse(), 1);
}

// The timer counts game time while the audio clock runs in real time. A 2 s clip therefore takes 2
// s on the audio clock at scale 1, and 2 / 0.5 = 4 s at half speed.
TEST_F(PlayClipAt, HidesItsObjectAfterTheClipsLengthInGameTime) {
    struct Case {
        float timeScale;
        double audioClockSeconds;  // runs in real time
    };
    for (const Case c : {Case{1, 2}, Case{0.5f, 4}}) {
        engine::Time::setTimeScale(c.timeScale);
        engine::AudioSource* source = PlayAudioAtPos::PlayClipAt(clip(2), {}, 1, 1, 1, 3, 500);
        ASSERT_NE(source, nullptr);
        const double startedAt = engine::AudioSettings::dspTime();
        int frames = 0;
        // The cap of 600 frames ends the loop if the object is never hidden; the time check below
        // then reports it.
        while (source->object().activeSelf() && frames < 600) {
            headless.step();
            ++frames;
        }
        // With half a frame of tolerance the object has to hide on the very frame its time is up,
        // not one earlier or later.
        EXPECT_NEAR(engine::AudioSettings::dspTime() - startedAt, c.audioClockSeconds, kFrame / 2) << c.timeScale;
        EXPECT_EQ(source->object().transform().parent(), &pool->transform()) << "hidden where it played";
    }
}

// All 30 clips start at 0 s and last 2 s. The takeover comes at 1 s, so at 2.5 s the untouched
// copies are done while the new clip runs on until 3 s.
TEST_F(PlayClipAt, TheThirtyFirstTakesOverTheFirstCopyWhileItStillPlays) {
    auto shot = clip(2);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 30; ++i) sources.push_back(PlayAudioAtPos::PlayClipAt(shot, {float(i), 0, 0}, 1, 1, 1, 3, 500));
    headless.advance(1);
    ASSERT_TRUE(sources[0]->isPlaying());

    engine::AudioSource* thirtyFirst = PlayAudioAtPos::PlayClipAt(shot, {0, 9, 0}, 1, 1, 1, 3, 500);

    EXPECT_EQ(thirtyFirst, sources[0]);
    EXPECT_TRUE(engine::vectorsNear(thirtyFirst->transform().position(), {0, 9, 0}));
    headless.advance(1.5);
    // This copy started together with the first and was left alone, so its being hidden shows that
    // the first copy's original time has passed too.
    EXPECT_FALSE(sources[1]->object().activeSelf());
    EXPECT_TRUE(thirtyFirst->object().activeSelf()) << "the first clip's timer must not cut the new one short";
    EXPECT_TRUE(thirtyFirst->isPlaying());
    // One frame beyond the exact end, so the result doesn't hang on rounding at the 3 s mark.
    headless.advance(0.5 + kFrame);
    EXPECT_FALSE(thirtyFirst->object().activeSelf());
}

// Uses the headless world without the fixture, so no pool is loaded and the call has to return
// null.
TEST(PlayClipAtWithoutAPool, PlaysNothing) {
    testing_support::HeadlessWorld headless;
    EXPECT_EQ(PlayAudioAtPos::PlayClipAt({}, {}, 1, 1, 1, 3, 500), nullptr);
}

}  // namespace
}  // namespace weapons_test
