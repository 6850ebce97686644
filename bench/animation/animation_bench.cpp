// What animating rigs costs per frame: 100 animators of 20 bones (rotation and position
// curves on each), holding one state, mid cross-fade, and the same rigs through Animation
// components; with the heap allocations a steady frame makes. Reported, never pass/fail.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/heap_counter.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

constexpr int kRigs = 100;
// Has to stay a multiple of kChains, because bonePath and buildRig both use the integer quotient.
// With 22 bones the quotient is still 5, so bone 20 would get the path "Limb4", which buildRig
// never creates.
constexpr int kBones = 20;
constexpr int kChains = 4;  // four limbs of five bones

// The static local creates the folder on the first call; later calls only return the path.
std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "fps-bench-animation";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// Turns a flat bone number into its path below the rig's root. Bone 7 is chain 7 / 5 = 1 at depth
// 7 % 5 = 2, giving "Limb1/Bone1/Bone2"; bone 5 has depth 0 and is "Limb1" itself. The names have
// to match those buildRig gives its objects, or the curves address bones that do not exist.
std::string bonePath(int bone) {
    const int chain = bone / (kBones / kChains);
    const int depth = bone % (kBones / kChains);
    std::string path = "Limb" + std::to_string(chain);
    for (int d = 1; d <= depth; ++d) path += "/Bone" + std::to_string(d);
    return path;
}

// A swing of every bone: five smooth rotation keys and three position keys.
std::string clipText(float amplitude) {
    std::string curves;
    for (int b = 0; b < kBones; ++b) {
        // The factor cycles through 1, 2 and 3, so amplitude 20 gives swings of 20, 40 and 60. The
        // negative key is made by putting a minus sign before this text, so the amplitude must not
        // be negative: "--20" is not valid JSON.
        const std::string a = std::to_string(amplitude * (1 + b % 3));
        // Each bone adds two curves, 40 per clip, with a comma before every pair but the first.
        // The first and last keys of a curve hold the same value, so the loop wraps without a
        // jump.
        curves += std::string(curves.empty() ? "" : ",") + R"({"path": ")" + bonePath(b) +
                  R"(", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                  {"time": 0.25, "value": [)" +
                  a + R"(, 5, 0]}, {"time": 0.5, "value": [0, 0, 0]},
                  {"time": 0.75, "value": [-)" +
                  a + R"(, -5, 0]}, {"time": 1, "value": [0, 0, 0]}]},
                  {"path": ")" +
                  bonePath(b) + R"(", "property": "position", "keys": [
                  {"time": 0, "value": [0, 0.1, 0]}, {"time": 0.5, "value": [0, 0.12, 0]},
                  {"time": 1, "value": [0, 0.1, 0]}]})";
    }
    return R"({"length": 1, "wrapMode": "loop", "curves": [)" + curves + "]}";
}

// Every benchmark writes the files again before it loads them. Each stream is a temporary that
// closes at the end of its statement, so the text is on disk by the time load opens it. The
// transition to Run needs Speed above 1, and no benchmark here sets Speed.
void writeContent() {
    std::ofstream(benchFolder() / "Walk.clip.json") << clipText(20);
    std::ofstream(benchFolder() / "Run.clip.json") << clipText(45);
    std::ofstream(benchFolder() / "Rig.controller.json") << R"({
        "parameters": [{"name": "Speed", "type": "float"}],
        "layers": [{"states": [
            {"name": "Walk", "clip": "Walk.clip.json",
             "transitions": [{"to": "Run", "duration": 0.3,
                              "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1}]}]},
            {"name": "Run", "clip": "Run.clip.json"}]}]})";
}

engine::Object& buildRig(engine::World& world, int index) {
    engine::Object& root = world.createObject("Rig" + std::to_string(index));
    for (int chain = 0; chain < kChains; ++chain) {
        // Starting again from the root for each chain puts the four limbs side by side; within a
        // chain each bone becomes the parent of the next.
        engine::Transform* parent = &root.transform();
        for (int depth = 0; depth < kBones / kChains; ++depth) {
            const std::string name = depth == 0 ? "Limb" + std::to_string(chain) : "Bone" + std::to_string(depth);
            engine::Object& bone = world.createObject(name);
            bone.transform().setParent(parent, false);
            parent = &bone.transform();
        }
    }
    return root;
}

// Aborts the whole program on a failed load, since rigs without their clip or controller would
// still yield a time, but for different work.
template <class T>
engine::AssetRef<T> load(const char* file) {
    std::string error;
    auto ref = engine::loadAsset<T>((benchFolder() / file).string(), error);
    if (!ref) {
        engine::log::error(error);
        std::abort();
    }
    return ref;
}

// Times whole frames (so Time is per frame) and counts the heap allocations of a steady frame.
void runFrames(benchmark::State& state, engine::World& world) {
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);  // past start-up and first-use growth
    // Allocations are counted over 100 frames outside the timed loop, so the benchmark library's
    // own work is not included. A total of 250 would be reported as 2.5 per frame.
    const long before = bench::heapAllocations();
    for (int i = 0; i < 100; ++i) world.frame(1.0 / 60);
    const long steady = bench::heapAllocations() - before;
    for (auto _ : state) world.frame(1.0 / 60);
    state.counters["bones"] = kRigs * kBones;
    state.counters["allocsPerFrame"] = static_cast<double>(steady) / 100.0;
}

void BM_AnimatorsHoldingAState(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    writeContent();
    engine::World world({benchFolder() / "prefs.json", 1});
    auto controller = load<engine::AnimatorController>("Rig.controller.json");
    // The controller is loaded once, and the same reference goes to all the rigs.
    for (int i = 0; i < kRigs; ++i) buildRig(world, i).addComponent<engine::Animator>()->setController(controller);
    runFrames(state, world);
}
BENCHMARK(BM_AnimatorsHoldingAState)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsCrossFading(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    writeContent();
    engine::World world({benchFolder() / "prefs.json", 1});
    auto controller = load<engine::AnimatorController>("Rig.controller.json");
    for (int i = 0; i < kRigs; ++i) {
        auto* animator = buildRig(world, i).addComponent<engine::Animator>();
        animator->setController(controller);
        // Comes after setController, because "Run" is a state of that controller.
        animator->crossFade("Run", 1e9f);  // stays mid-fade: two clips sampled per bone
    }
    runFrames(state, world);
}
BENCHMARK(BM_AnimatorsCrossFading)->Unit(benchmark::kMicrosecond);

void BM_AnimationComponents(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    writeContent();
    engine::World world({benchFolder() / "prefs.json", 1});
    auto walk = load<engine::AnimationClip>("Walk.clip.json");
    for (int i = 0; i < kRigs; ++i) {
        auto* animation = buildRig(world, i).addComponent<engine::Animation>();
        animation->addClip(walk.asset);
        // Plays the clip by the name it carries rather than by a literal, so the two cannot drift
        // apart.
        animation->play(engine::Name(walk->name));
    }
    runFrames(state, world);
}
BENCHMARK(BM_AnimationComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
