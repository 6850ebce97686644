#pragma once
#include <chrono>

namespace app {

// Keeps frames on a steady beat of the target rate. A frame that is done early waits for
// its beat; one that runs late lets the next start at once, so a quick frame after a slow
// one makes up for it. The software renderer's threads draw a frame while the next is
// prepared, so frames come in such pairs: waiting a whole period from each frame's own
// start wasted the quick one's slack and held the game under its rate. More than a frame
// behind, the beat starts again instead of rushing frames out to catch up.
class FramePace {
public:
    using Clock = std::chrono::steady_clock;

    // When the next frame may start, `now` being the end of the last; a target of 0 or
    // less sets no limit.
    Clock::time_point nextStart(int targetFrameRate, Clock::time_point now);

private:
    Clock::time_point beat_{};  // when the last frame was due to start
    bool onBeat_ = false;
};

}  // namespace app
