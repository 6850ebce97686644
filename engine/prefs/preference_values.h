#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine::prefs {

// A value keeps the type it was written with.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine::prefs
