#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace engine {
struct RenderStats;
}

namespace app {

// The last frames' draw calls, triangles and cost, for `--draw-stats`: wall-clock
// time, and the processor time of the game's main thread and of all its threads
// (the software renderer's included), which a machine shared with other work
// disturbs far less. A frame's own time ends when it is handed to the display, while
// the renderer's threads may still be drawing it; the interval from one frame handed
// over to the next is the rate the player sees (the level's frame-rate cap included).
class DrawStatsWindow {
public:
    explicit DrawStatsWindow(std::size_t frames = 120) : capacity_(frames) {}

    void add(const engine::RenderStats& stats, double frameMilliseconds);
    // One key=value line: means (and the worst frame) over the frames kept.
    std::string summary() const;

private:
    struct Sample {
        int drawCalls = 0;
        int shadowDrawCalls = 0;
        std::int64_t triangles = 0;
        std::int64_t shadowTriangles = 0;
        double milliseconds = 0;
        double intervalMilliseconds = 0;
        double mainThreadMilliseconds = 0;
        double allThreadsMilliseconds = 0;
        double overdraw = 0;
    };
    std::size_t capacity_;
    std::deque<Sample> samples_;
    double lastMainThread_ = -1, lastAllThreads_ = -1;
    std::chrono::steady_clock::time_point lastHandedOver_;
};

}  // namespace app
