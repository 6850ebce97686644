#pragma once
#include <memory>
#include <string_view>

#include "engine/core/asset.h"

namespace engine {

class Material;
class Mesh;

// An asset that can hand a MeshFilter one mesh by node name (a model file); the
// model service implements it, so the renderer needs no knowledge of file formats.
class MeshSource : public Asset {
public:
    static constexpr std::string_view assetType = "model";
    // The node's geometry in the node's own space, or with an empty name every node
    // merged in the model's space; null for an unknown or empty node. Repeated calls
    // return the same mesh, so filters showing it can be drawn together.
    virtual std::shared_ptr<const Mesh> meshOf(std::string_view node) const = 0;
    // The material the file gives that mesh (its first, for a node in several); null when none.
    virtual std::shared_ptr<Material> materialOf(std::string_view node) const = 0;
};

}  // namespace engine
