#pragma once
// The windowed benchmarks' frame clock: one 1280x720 window for the program, a world
// drawn into it frame after frame while a case runs, and the cases' rates compared at
// the end.
#include <string>

#include <benchmark/benchmark.h>

namespace engine {
class World;
}

namespace bench {

// Frames a second of `world` while `state` runs, after three warm-up frames that keep
// uploads and first-use compiles out of the timing; reported as the "fps" counter and
// kept under `label` for `printRatio`. Without `present` the frames are not swapped
// (a backend that draws nothing).
double windowedFrames(benchmark::State& state, engine::World& world, const std::string& label, bool present = true);

// "what: a/b" of two labelled cases, when both ran.
void printRatio(const char* what, const std::string& a, const std::string& b);

// Opens the window titled `program` and runs the benchmarks; 1 when no window opens.
int runWindowed(int argc, char** argv, const char* program);

}  // namespace bench
