#pragma once

namespace engine {

struct AudioSettings {
    // The audio clock in seconds: samples mixed so far over the output rate. It runs on
    // while the game is paused; playScheduled() times sounds against it. 0 without audio.
    static double dspTime();
    static int outputSampleRate();  // 0 without audio
};

}  // namespace engine
