#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace engine {
struct RenderStats;
}

namespace app {

// The last frames' draw calls, triangles and wall-clock cost, for `--draw-stats`.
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
    };
    std::size_t capacity_;
    std::deque<Sample> samples_;
};

}  // namespace app
