#pragma once
// Checks a folder of generated textures against the catalogue.
#include <filesystem>
#include <ostream>

namespace tex {

// Returns the number of faults found; each is printed with the file's name.
int checkTextures(const std::filesystem::path& folder, std::ostream& report);

}  // namespace tex
