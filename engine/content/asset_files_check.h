#pragma once
// The content check's pass over asset files kept under the content root (materials,
// clips, controllers): each file of a registered type must load as that type.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

void checkAssetFiles(const std::filesystem::path& contentRoot, std::vector<std::string>& errors);

}  // namespace engine
