/*
 * Maps a play time that runs on across loops to a position in the clip, and clip events back to
 * play times.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float AnimationClip::sampleTime(double playTime) const {
    switch (wrapMode) {
        case WrapMode::Loop:
            // floor also brings negative times into range: with length 2, 5 gives 1 and -0.5 gives
            // 1.5.
            return static_cast<float>(playTime - std::floor(playTime / length) * length);
        case WrapMode::PingPong: {
            // r covers one trip there and back: with length 2, time 3 gives r = 3 and samples at
            // 1.
            const double r = playTime - std::floor(playTime / (2.0 * length)) * 2.0 * length;
            return static_cast<float>(length - std::fabs(r - length));
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return mathf::clamp(static_cast<float>(playTime), 0.0f, length);
}

double AnimationClip::eventPlayTime(const ClipEvent& e, long pass) const {
    const double start = pass * static_cast<double>(length);
    const bool backwards = wrapMode == WrapMode::PingPong && pass % 2 != 0;
    // With length 2, an event at 0.5 is met at 3.5 on the backward pass 1.
    return start + (backwards ? length - e.time : e.time);
}

// Ping-pong meets its ends twice at the same moment (end of one pass, start of the next): once is enough.
bool AnimationClip::skipsTurningPoint(const ClipEvent& e, long pass) const {
    // Pass 0 has no pass before it, so an event at 0 still fires there.
    if (wrapMode != WrapMode::PingPong || pass == 0) return false;
    return pass % 2 != 0 ? e.time == length : e.time == 0.0f;
}

}  // namespace engine
