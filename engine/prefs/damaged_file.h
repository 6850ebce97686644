#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// Renames a file the game cannot use to `<file>.damaged-<YYYYmmdd-HHMMSS>` (local
// time, `-1`, `-2`... appended when that name is taken) so nothing the player had
// is lost. Returns the new name, or nothing with `error` saying why.
std::optional<std::filesystem::path> setAsideDamagedFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine::prefs
