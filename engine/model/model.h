#pragma once
// A model file loaded into meshes, materials and its node tree.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_source.h"

namespace engine {

// One material's triangles of a node.
struct ModelPrimitive {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
};

// A named point in the hierarchy: a moving part when it has primitives, a socket
// (muzzle, shell port, sight) when it has none.
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::vector<ModelPrimitive> primitives;
};

class Model : public MeshSource {
public:
    // Parents come before their children.
    explicit Model(std::vector<ModelNode> nodes);

    // By asset path ("models/pistol.glb"), with the low-detail companion beside it when
    // there is one (low_detail_companion.h); a missing or broken file logs one line naming
    // it and the reason, and gives null.
    static std::shared_ptr<Model> load(std::string_view path);

    const std::vector<ModelNode>& nodes() const { return nodes_; }
    // The first node of that name, or null.
    const ModelNode* node(std::string_view name) const;
    std::size_t triangleCount() const;

    std::shared_ptr<const Mesh> meshOf(std::string_view node) const override;
    std::shared_ptr<Material> materialOf(std::string_view node) const override;

    // Every node's mesh takes the same node of `simpler` (the model's low-detail companion)
    // as an authored lower level, and a node in one material shows that mesh as its
    // primitive too. The whole model's mesh keeps its own levels: measuring it would cost
    // more than all its nodes. False, with `problem` and nothing taken, when `simpler`
    // lacks a node or would open a closed surface. Only before the model is shared.
    bool takeLowDetail(const Model& simpler, std::string& problem);

private:
    std::shared_ptr<Mesh> merged(std::string_view node) const;
    // Each node's placement in the model's space.
    std::vector<Matrix4x4> nodesToModel() const;

    std::vector<ModelNode> nodes_;
    mutable std::mutex mergedLock_;
    mutable std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> merged_;
};

}  // namespace engine
