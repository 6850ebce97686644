#pragma once
// The content check's part for clip events: each event of every clip under a content
// root's animation folder must name an operation some component type has.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> checkClipEvents(const std::filesystem::path& contentRoot);

}  // namespace engine
