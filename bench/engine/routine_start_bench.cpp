// What starting a routine costs: a gun starts one per shot, so a steady frame of
// firing starts and finishes routines. Reported, never pass/fail.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/heap_counter.h"
#include "engine/core/world.h"

namespace {

class Shooter : public engine::Component {
public:
    engine::Routine endsAtOnce() { co_return; }
    engine::Routine oneFrameLong() { co_await engine::nextFrame(); }
};

std::filesystem::path benchPrefs() { return std::filesystem::temp_directory_path() / "fps-bench-routine-prefs.json"; }

void reportAllocations(benchmark::State& state, long allocations, long routines) {
    state.counters["allocs_per_routine"] = static_cast<double>(allocations) / static_cast<double>(routines);
}

// The start call alone: the frame is made, run to its end and given back inside it.
void BM_StartRoutine(benchmark::State& state) {
    engine::World world({benchPrefs(), 1});
    auto* shooter = world.createObject("shooter").addComponent<Shooter>();
    shooter->startRoutine(shooter->endsAtOnce());
    const long before = bench::heapAllocations();
    for (auto _ : state) shooter->startRoutine(shooter->endsAtOnce());
    reportAllocations(state, bench::heapAllocations() - before, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_StartRoutine);

// Frames that each start a batch of routines which end in the next frame, as a fast gun's shots do.
void BM_RoutinesStartedEveryFrame(benchmark::State& state) {
    engine::World world({benchPrefs(), 1});
    auto* shooter = world.createObject("shooter").addComponent<Shooter>();
    const int perFrame = static_cast<int>(state.range(0));
    for (int warm = 0; warm < 3; ++warm) {
        for (int i = 0; i < perFrame; ++i) shooter->startRoutine(shooter->oneFrameLong());
        world.frame(1.0 / 60);
    }
    const long before = bench::heapAllocations();
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) shooter->startRoutine(shooter->oneFrameLong());
        world.frame(1.0 / 60);
    }
    const long routines = static_cast<long>(state.iterations()) * perFrame;
    reportAllocations(state, bench::heapAllocations() - before, routines);
    state.SetItemsProcessed(routines);
}
BENCHMARK(BM_RoutinesStartedEveryFrame)->Arg(100);

}  // namespace
