/*
 * Steps a stored due time forward by one period per frame, so lateness of up to one period carries
 * over to the next.
 */
#include "app/fps/frame_pace.h"

namespace app {

FramePace::Clock::time_point FramePace::nextStart(int targetFrameRate, Clock::time_point now) {
    if (targetFrameRate <= 0) {
        onBeat_ = false;
        return now;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    const Clock::time_point due = beat_ + period;
    // At 50 frames a second the period is 20 ms: 15 ms late keeps the beat, 25 ms late restarts it
    // at now.
    if (!onBeat_ || due + period < now) {
        onBeat_ = true;
        beat_ = now;
        return now;
    }
    beat_ = due;
    return due < now ? now : due;
}

}  // namespace app
