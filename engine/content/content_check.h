#pragma once
// The content check (--check-content): reads every scene under scenes/ and every
// template under resources/ (each JSON file there is a template), and loads every
// asset file of a registered type under the root, without building anything, so no
// hook runs. Asset types must have their loaders registered first.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Every error found, each once, in a stable order; empty when all content is sound.
std::vector<std::string> checkAllContent(const std::filesystem::path& contentRoot);

}  // namespace engine
