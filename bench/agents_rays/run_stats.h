#pragma once
#include <string>
#include <vector>

namespace bench {

// What the agents did; engine variants must produce the same numbers as the bare one.
struct WalkCounts {
    long long rays = 0;
    long long hits = 0;
    long long paths = 0;
    long long paths_ok = 0;
    double path_length_sum_m = 0.0;  // over the succeeded paths
    int reached = 0;
};

struct RunStats {
    std::string variant;
    int agents = 0;
    std::vector<double> frame_ms;  // timed frames only
    double bake_ms = 0.0;
    WalkCounts walk;
    int crates_awake = 0;

    double medianFrameMs() const;
    double meanFrameMs() const;
    double meanPathLengthM() const;
};

// Empty input gives 0; an even count averages the middle pair.
double median(std::vector<double> values);

// Scripts parse this line: keep its keys and formats stable.
std::string reportLine(const RunStats& stats);

}  // namespace bench
