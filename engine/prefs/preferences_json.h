#pragma once

// The preferences file layout:
//   {"version": 1, "values": {"level": {"int": 3}, "volume": {"float": 0.75}, "name": {"string": "True"}}}
// Floats that are not finite are written as the strings "nan", "inf" and "-inf";
// text that is not valid UTF-8 is saved with U+FFFD in place of the bad bytes.

#include "engine/prefs/preference_values.h"

#include <string>
#include <string_view>

namespace engine::prefs {

std::string encodePreferences(const PreferenceValues& values);

struct DecodedPreferences {
    PreferenceValues values;
    std::string damage;  // why the text is unusable; empty when it is sound
};

DecodedPreferences decodePreferences(std::string_view text);

}  // namespace engine::prefs
