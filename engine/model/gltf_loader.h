#pragma once
// Reads glTF 2.0 files (.glb and .gltf) into a Model: indexed triangles with
// positions, normals and texture coordinates, one material per primitive (base
// colour and texture, roughness and metalness) and the node tree. Every index,
// count and range is checked before use; a broken file gives null and one reason.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Model;

std::shared_ptr<Model> loadGltfModel(const std::filesystem::path& file, std::string& error);

}  // namespace engine
