#pragma once
// Checks a folder of generated sounds against the catalogue and prints their levels.
#include <filesystem>
#include <ostream>

namespace snd {

// Returns the number of faults found; each is printed with the file's name.
int checkSounds(const std::filesystem::path& folder, std::ostream& report);

}  // namespace snd
