// The preference file as the game reads it at start: any bytes decode to values or to one
// reason the file is damaged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/preferences_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::prefs::decodePreferences(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
