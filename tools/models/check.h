#pragma once
// Checks a folder of written models against the catalogue, through the game's own loader.
#include <filesystem>
#include <ostream>

namespace mdl {

// Returns the number of faults found; each is printed with the model's name.
int checkModels(const std::filesystem::path& folder, std::ostream& report);

}  // namespace mdl
