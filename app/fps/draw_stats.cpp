#include "app/fps/draw_stats.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/render_stats.h"

namespace app {

void DrawStatsWindow::add(const engine::RenderStats& stats, double frameMilliseconds) {
    if (capacity_ == 0) return;
    if (samples_.size() == capacity_) samples_.pop_front();
    samples_.push_back({stats.drawCalls, stats.shadowDrawCalls, stats.triangles, stats.shadowTriangles, frameMilliseconds});
}

std::string DrawStatsWindow::summary() const {
    if (samples_.empty()) return "draw_stats frames=0";
    double draws = 0, shadows = 0, triangles = 0, shadowTriangles = 0, ms = 0, maxMs = 0;
    int maxDraws = 0;
    for (const Sample& s : samples_) {
        draws += s.drawCalls;
        shadows += s.shadowDrawCalls;
        triangles += static_cast<double>(s.triangles);
        shadowTriangles += static_cast<double>(s.shadowTriangles);
        ms += s.milliseconds;
        maxMs = std::max(maxMs, s.milliseconds);
        maxDraws = std::max(maxDraws, s.drawCalls);
    }
    const double n = static_cast<double>(samples_.size());
    char line[256];
    std::snprintf(line, sizeof line,
                  "draw_stats frames=%zu draw_calls=%.1f max_draw_calls=%d shadow_draw_calls=%.1f triangles=%.0f "
                  "shadow_triangles=%.0f frame_ms=%.2f max_frame_ms=%.2f",
                  samples_.size(), draws / n, maxDraws, shadows / n, triangles / n, shadowTriangles / n, ms / n, maxMs);
    return line;
}

}  // namespace app
