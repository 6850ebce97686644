#pragma once
// Putting layers together, levels, and making loops wrap without a seam.
#include "tools/sounds/dsp/signal.h"

namespace snd {

// Adds `layer` into `mix` starting at `atSeconds`, growing `mix` as needed.
void mixInto(Samples& mix, const Samples& layer, double atSeconds = 0.0, double gain = 1.0);
void scale(Samples& samples, double gain);
float peakLevel(const Samples& samples);
double rmsDb(const Samples& samples);
// Scales so the loudest sample sits at `dbfs`; a silent buffer stays silent.
void normalisePeak(Samples& samples, double dbfs);
// Gentle saturation: rounds the loudest peaks of blasts instead of clipping them.
void saturate(Samples& samples, double drive);
// Cuts the trailing part quieter than `thresholdDb` below the peak and fades the new end out.
void trimTail(Samples& samples, double thresholdDb = -60.0, double fadeSeconds = 0.01);
void fadeIn(Samples& samples, double seconds);
void fadeOut(Samples& samples, double seconds);
// Notes and echoes that run past `loopFrames` wrap to the start: a loop whose tails continue across the seam.
void foldLoop(Samples& samples, std::size_t loopFrames);
// For beds rendered `loopFrames` plus a little more: the extra is cross-faded over the start, so the last frame
// is followed by what the source would have played next.
void crossfadeLoop(Samples& samples, std::size_t loopFrames);

}  // namespace snd
