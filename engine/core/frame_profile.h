#pragma once
// Where the frames' time goes while a profile is attached to the world (benchmarks): each
// service's frame and physics step, and each component type's hooks and routines, in seconds
// summed over the frames since the last clear. Detached, the frame loop pays one test per call.
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    void add(std::string_view category, Clock::duration spent);
    const std::map<std::string, double, std::less<>>& seconds() const { return seconds_; }
    // A readable class name ("NavigationWorld") for category labels.
    static std::string typeName(const std::type_info& type);
    void clear() { seconds_.clear(); }

    // Times `work` into `category` when a profile is attached, else just runs it.
    template <class Fn>
    static void measure(FrameProfile* profile, std::string_view category, Fn&& work) {
        if (!profile) {
            work();
            return;
        }
        const Clock::time_point start = Clock::now();
        work();
        profile->add(category, Clock::now() - start);
    }

private:
    std::map<std::string, double, std::less<>> seconds_;
};

}  // namespace engine
