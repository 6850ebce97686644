#pragma once
// The content check's part for clips: every clip under a content root's animation folder
// must load, and each of its events must name an operation some component type has.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> checkClipEvents(const std::filesystem::path& contentRoot);

}  // namespace engine
