/*
 * Sums the time spent per category label and turns type names into short labels for them.
 */
#include "engine/core/frame_profile.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

void FrameProfile::add(std::string_view category, Clock::duration spent) {
    // The map compares with std::less<>, so a key string is built only when a category first
    // appears.
    auto it = seconds_.find(category);
    if (it == seconds_.end()) it = seconds_.emplace(std::string(category), 0.0).first;
    it->second += std::chrono::duration<double>(spent).count();
}

std::string FrameProfile::typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // Drops the 8 characters of a leading "engine::".
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

}  // namespace engine
