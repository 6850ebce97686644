// The frame-rate cap: frames on a steady beat, quick ones making up for slow ones.
#include "app/fps/frame_pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Clock = app::FramePace::Clock;
using std::chrono::milliseconds;

// Runs frames of the given lengths (repeated) at 60 a second; the mean time from one
// frame's start to the next's, in milliseconds.
double meanInterval(const std::vector<int>& workMs, int frames) {
    app::FramePace pace;
    Clock::time_point start{};
    Clock::time_point first{};
    for (int i = 0; i < frames; ++i) {
        if (i == 1) first = start;
        start = pace.nextStart(60, start + milliseconds(workMs[static_cast<std::size_t>(i) % workMs.size()]));
    }
    return std::chrono::duration<double, std::milli>(start - first).count() / (frames - 1);
}

TEST(FramePace, HoldsTheTargetRateWhereverQuickFramesMakeUpForSlowOnes) {
    struct Case {
        std::vector<int> workMs;
        double expected;
    };
    const Case cases[] = {
        {{5}, 1000.0 / 60},         // quick frames wait for their beat
        {{6, 17}, 1000.0 / 60},     // a slow frame followed by a quick one: still 60 a second
        {{20}, 20.0},               // slower than the target: no waiting at all
        {{30, 2, 2}, 1000.0 / 60},  // a pair of quick frames makes up a slow one's delay
    };
    for (const Case& c : cases)
        EXPECT_NEAR(meanInterval(c.workMs, 600), c.expected, 0.05) << c.workMs.front() << " ms first";
}

TEST(FramePace, AfterAStallTheBeatStartsAgainWithoutRushingFramesOut) {
    app::FramePace pace;
    Clock::time_point now{};
    now = pace.nextStart(60, now + milliseconds(5));
    now = pace.nextStart(60, now + milliseconds(500));  // loading, a debugger, a suspended window
    const Clock::time_point afterStall = now;
    now = pace.nextStart(60, now + milliseconds(2));
    EXPECT_GE(now - afterStall, milliseconds(16)) << "the next quick frame waits for its beat";
    EXPECT_EQ(pace.nextStart(0, now + milliseconds(3)), now + milliseconds(3)) << "no target, no wait";
}

}  // namespace
