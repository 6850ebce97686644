// What the runtime itself costs: hook dispatch, waiting routines, allocations in
// a steady frame and scene load time. Reported, never pass/fail.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/heap_counter.h"
#include "engine/content/scene_loader.h"
#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

// The body is a single addition, so the measured time is mostly the cost of reaching the hook.
class Spinner : public engine::Component {
public:
    void onUpdate() override { angle += 1.0f; }
    float angle = 0;
};

// Waits 1e9 seconds, over thirty years of world time, so no routine resumes during a run and a
// frame pays only for keeping them waiting.
class Waiter : public engine::Component {
public:
    engine::Routine waitLong() { co_await engine::waitSeconds(1e9f); }
};

// Writes its transform in the update and reads it back in the late update, so a steady frame
// includes real transform work. Speed is a described field because sceneText sets it: 2.5 moves
// the object 0.0025 along z per frame.
class Mover : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Mover>& t) { t.field("speed", &Mover::speed); }
    void onUpdate() override {
        transform().setLocalPosition(transform().localPosition() + engine::Vector3(0, 0, speed * 0.001f));
    }
    void onLateUpdate() override { heading = transform().forward().z; }
    float speed = 1;
    float heading = 0;
};
ENGINE_REGISTER_COMPONENT(Mover);

std::filesystem::path benchPrefs() { return std::filesystem::temp_directory_path() / "fps-bench-prefs.json"; }

void BM_UpdateDispatchPerComponent(benchmark::State& state) {
    engine::World world({benchPrefs(), 1});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.createObject("spinner").addComponent<Spinner>();
    // One frame before timing keeps first-frame work out of the measured loop.
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);  // items/s -> ns per component
}
BENCHMARK(BM_UpdateDispatchPerComponent)->Arg(10000);

void BM_WaitingRoutinesPerFrame(benchmark::State& state) {
    engine::World world({benchPrefs(), 1});
    auto& host = world.createObject("host");
    auto* waiter = host.addComponent<Waiter>();
    const int count = static_cast<int>(state.range(0));
    // Routines are started before the loop, so only frames with all of them already waiting are
    // timed.
    for (int i = 0; i < count; ++i) waiter->startRoutine(waiter->waitLong());
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WaitingRoutinesPerFrame)->Arg(10000);

// Writes a scene of `objects` crates, each with one Mover and a child called "lid", so the world
// gets twice that many objects. Crates stand in rows of 100: number 250 is at x = 50, z = 2.
std::string sceneText(int objects) {
    std::string text = R"({"objects":[)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ',';
        text += R"({"name":"crate)" + std::to_string(i) + R"(","position":[)" + std::to_string(i % 100) + ",0," +
                std::to_string(i / 100) + R"(],"components":[{"type":"Mover","speed":2.5}],"children":[{"name":"lid"}]})";
    }
    return text + "]}";
}

void BM_AllocationsInASteadyFrame(benchmark::State& state) {
    engine::World world({benchPrefs(), 1});
    // Halved because every crate brings a lid: an argument of 1000 gives 500 crates and 500 lids.
    auto errors = engine::buildSceneText(*world.activeScene(), sceneText(static_cast<int>(state.range(0)) / 2), "bench");
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
    long allocations = 0;
    for (auto _ : state) {
        // Only the frame lies between the two readings, so the loop's own allocations stay out of
        // the sum.
        long before = bench::heapAllocations();
        world.frame(1.0 / 60);
        allocations += bench::heapAllocations() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationsInASteadyFrame)->Arg(1000);

void BM_LoadScene(benchmark::State& state) {
    // Built once outside the loop, so generating the text is not timed. The world is local to each
    // iteration, so its destruction is timed along with its set-up.
    std::string text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::World world({benchPrefs(), 1});
        auto errors = engine::buildSceneText(*world.activeScene(), text, "bench");
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        benchmark::DoNotOptimize(world.activeScene()->objects().size());
    }
    state.SetLabel("objects (each with a child) parsed and built, world set-up included");
}
BENCHMARK(BM_LoadScene)->Arg(2500)->Unit(benchmark::kMillisecond);

}  // namespace


// Written out instead of BENCHMARK_MAIN so that logging is off before the first world exists and
// the preferences file is removed after the last. Removing a file that is not there is no error.
int main(int argc, char** argv) {
    engine::log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(benchPrefs());
    return 0;
}
