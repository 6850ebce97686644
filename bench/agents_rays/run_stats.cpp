/*
 * Computes the summary figures of a run and formats them as a single line of key=value pairs.
 * Averages over nothing come out as 0, so a run without frames or successful paths still prints
 * plain numbers.
 */
#include "bench/agents_rays/run_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace bench {

// Takes a copy because the selection reorders it, leaving the caller's frame times in sequence.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    // After nth_element everything before mid is no larger than upper, so the largest of those is
    // the other middle value. For 5, 1, 4, 2 upper is 4 and lower 2, giving 3.
    const double lower = *std::max_element(values.begin(), values.begin() + mid);
    return (lower + upper) / 2.0;
}

double RunStats::medianFrameMs() const { return median(frame_ms); }

double RunStats::meanFrameMs() const {
    if (frame_ms.empty()) return 0.0;
    return std::accumulate(frame_ms.begin(), frame_ms.end(), 0.0) / static_cast<double>(frame_ms.size());
}

double RunStats::meanPathLengthM() const {
    if (walk.paths_ok == 0) return 0.0;
    return walk.path_length_sum_m / static_cast<double>(walk.paths_ok);
}

std::string reportLine(const RunStats& s) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "scenario=agents-rays variant=%s N=%d median_ms=%.3f mean_ms=%.3f bake_ms=%.1f rays=%lld hits=%lld "
                  "paths=%lld paths_ok=%lld path_len_m=%.2f reached=%d crates_awake=%d",
                  s.variant.c_str(), s.agents, s.medianFrameMs(), s.meanFrameMs(), s.bake_ms, s.walk.rays, s.walk.hits,
                  s.walk.paths, s.walk.paths_ok, s.meanPathLengthM(), s.walk.reached, s.crates_awake);
    return line;
}

}  // namespace bench
