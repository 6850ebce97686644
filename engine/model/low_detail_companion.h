#pragma once
// A model's low-detail companion: `X.lod1.glb` beside `X.glb` (`X.lod1.gltf` beside
// `X.gltf`), the same nodes under the same names built for distance, made by our model
// tool or by hand in any other. Each node's companion mesh becomes a lower level of the
// node's mesh, drawn wherever its measured deviation from it cannot be seen.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Model;

std::filesystem::path lowDetailCompanion(const std::filesystem::path& file);

// The model file with its companion taken in. A missing companion is normal; one that
// does not load or lacks a node is reported in one line and the model is drawn without it.
std::shared_ptr<Model> loadModelWithCompanion(const std::filesystem::path& file, std::string& error);

}  // namespace engine
