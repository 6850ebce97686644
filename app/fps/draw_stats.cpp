/*
 * Keeps the drawing counts and timings of the latest frames in a window of fixed capacity and sums
 * them up in one line of text. The processor clocks and the steady clock only run upward, so add
 * stores each reading and records the difference from the one before. It therefore has to be
 * called once a frame, always from the thread whose time is to be reported as the main one.
 */
#include "app/fps/draw_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/render/render_stats.h"

namespace app {
namespace {

// Two seconds and 500,000,000 nanoseconds give 2500.
double processorMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

void DrawStatsWindow::add(const engine::RenderStats& stats, double frameMilliseconds) {
    const double mainThread = processorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double allThreads = processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto handedOver = std::chrono::steady_clock::now();
    const double interval = std::chrono::duration<double, std::milli>(handedOver - lastHandedOver_).count();
    lastHandedOver_ = handedOver;
    // A negative reading marks that there is none yet. The first call only sets the starting
    // points, as its differences would span far more than a frame.
    const bool first = lastMainThread_ < 0;
    const double mainSpent = first ? 0 : mainThread - lastMainThread_, allSpent = first ? 0 : allThreads - lastAllThreads_;
    lastMainThread_ = mainThread;
    lastAllThreads_ = allThreads;
    // The capacity check must come before the next line: with a capacity of 0 the empty window
    // would count as full and be popped.
    if (capacity_ == 0 || first) return;
    if (samples_.size() == capacity_) samples_.pop_front();
    samples_.push_back({stats.drawCalls, stats.shadowDrawCalls, stats.triangles, stats.shadowTriangles,
                        frameMilliseconds, interval, mainSpent, allSpent, stats.opaqueOverdraw});
}

std::string DrawStatsWindow::summary() const {
    // Also keeps the averages below from dividing by zero.
    if (samples_.empty()) return "draw_stats frames=0";
    double draws = 0, shadows = 0, triangles = 0, shadowTriangles = 0, ms = 0, maxMs = 0, intervalMs = 0,
           maxIntervalMs = 0, mainMs = 0, allMs = 0, overdraw = 0;
    int maxDraws = 0;
    for (const Sample& s : samples_) {
        draws += s.drawCalls;
        shadows += s.shadowDrawCalls;
        triangles += static_cast<double>(s.triangles);
        shadowTriangles += static_cast<double>(s.shadowTriangles);
        ms += s.milliseconds;
        mainMs += s.mainThreadMilliseconds;
        allMs += s.allThreadsMilliseconds;
        overdraw += s.overdraw;
        maxMs = std::max(maxMs, s.milliseconds);
        intervalMs += s.intervalMilliseconds;
        maxIntervalMs = std::max(maxIntervalMs, s.intervalMilliseconds);
        maxDraws = std::max(maxDraws, s.drawCalls);
    }
    const double n = static_cast<double>(samples_.size());
    char line[448];
    // Frames of 10, 20 and 30 ms print frame_ms=20.00 and max_frame_ms=30.00. Overdraw is added
    // only when some frame measured it; its temporary string lives until the call ends, so the
    // pointer stays valid.
    std::snprintf(line, sizeof line,
                  "draw_stats frames=%zu draw_calls=%.1f max_draw_calls=%d shadow_draw_calls=%.1f triangles=%.0f "
                  "shadow_triangles=%.0f frame_ms=%.2f max_frame_ms=%.2f main_thread_cpu_ms=%.2f all_threads_cpu_ms=%.2f"
                  " interval_ms=%.2f max_interval_ms=%.2f%s",
                  samples_.size(), draws / n, maxDraws, shadows / n, triangles / n, shadowTriangles / n, ms / n, maxMs,
                  mainMs / n, allMs / n, intervalMs / n, maxIntervalMs, overdraw > 0 ? (" opaque_overdraw=" + std::to_string(overdraw / n)).c_str() : "");
    return line;
}

}  // namespace app
