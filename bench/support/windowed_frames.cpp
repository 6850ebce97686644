/*
 * Times a world's frames in one shared window and keeps each case's rate for comparison.
 * runWindowed opens the window before it runs the benchmarks, because windowedFrames uses it
 * without a check. Rates land in a map by label, which printRatio reads after the runs.
 */
#include "bench/support/windowed_frames.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/window.h"

namespace bench {
namespace {

std::unique_ptr<engine::Window> window;
std::map<std::string, double> fpsByCase;

}  // namespace

double windowedFrames(benchmark::State& state, engine::World& world, const std::string& label, bool present) {
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
    // Called before the clock starts, so its cost stays out of the timing.
    window->finishDrawing();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window->updateScreen();
        world.frame(1.0 / 60);
        if (present) {
            window->swap();
            window->finishDrawing();
        }
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = static_cast<double>(frames) / seconds;
    // A later run under the same label overwrites the earlier rate, so printRatio sees the last
    // one.
    fpsByCase[label] = fps;
    state.counters["fps"] = fps;
    return fps;
}

void printRatio(const char* what, const std::string& a, const std::string& b) {
    auto x = fpsByCase.find(a), y = fpsByCase.find(b);
    // A case left out by a benchmark filter has no entry, and its ratio is skipped.
    if (x != fpsByCase.end() && y != fpsByCase.end())
        std::printf("%s: %.2fx (%.1f fps against %.1f fps)\n", what, x->second / y->second, x->second, y->second);
}

int runWindowed(int argc, char** argv, const char* program) {
    std::string error;
    window = engine::Window::open({program, 1280, 720, false, false}, error);
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    std::printf("%s\n", window->description().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();  // before the process's statics go
    return 0;
}

}  // namespace bench
