#pragma once
// A generated model before it is written: nodes with their triangles in the engine's
// space and winding, the family's materials and its atlas image.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace mdl {

struct DocPrimitive {
    int material = 0;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct DocNode {
    std::string name;
    int parent = -1;
    engine::Vector3 position;
    engine::Quaternion rotation;
    std::vector<DocPrimitive> primitives;
};

struct DocMaterial {
    std::string name;
    float roughness = 1, metalness = 0;
};

struct DocImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, as the file stores it
};

struct ModelDoc {
    std::vector<DocNode> nodes;  // parents before children
    std::vector<DocMaterial> materials;
    DocImage atlas;
};

}  // namespace mdl
