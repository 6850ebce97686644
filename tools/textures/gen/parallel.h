#pragma once
// Rows shared out over the machine's cores: the set is painted at every build, on small CI machines too.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace tex {

inline void forEachRow(int rows, const std::function<void(int)>& paintRow) {
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int y = next++; y < rows; y = next++) paintRow(y);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace tex
