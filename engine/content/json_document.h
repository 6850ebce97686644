#pragma once
// The one way content files become JSON: every fault of the text (malformed, a
// number no double holds, nesting past the limit, a key given twice) is a message,
// never an exception, so a damaged file can only fail its own load.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any object tree a person writes, far shallower than the stack the readers recurse on.
inline constexpr int kMaxJsonDepth = 256;

// The document, or nothing with `problem` saying what is wrong and where when the parser knows.
std::optional<nlohmann::json> parseJsonDocument(std::string_view text, std::string& problem);

}  // namespace engine
