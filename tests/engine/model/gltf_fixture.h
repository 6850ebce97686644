#pragma once
// Small glTF files written by hand, so each broken variant differs from the valid
// one in exactly the way a damaged or careless export would.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace model_test {

struct GltfFile {
    nlohmann::json doc;
    std::vector<std::uint8_t> bin;
};

// "Gun" at (1, 2, 3) (glTF axes) with a quad in two materials (matte red, rough-0.3
// metal), its child "Slide" half a metre up turned 90 degrees about Y with the same
// quad in the metal, and an empty "Muzzle".
GltfFile validModel();

// The document and its buffer in one binary file.
void writeGlb(const GltfFile& file, const std::filesystem::path& path);
// The document as text with the buffer beside it in `bufferName`.
void writeGltf(const GltfFile& file, const std::filesystem::path& path, const std::string& bufferName);

}  // namespace model_test
