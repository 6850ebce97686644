#pragma once
#include <vector>

#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/scenario.h"

namespace bench {

struct StaticBox {
    Point3 centre;
    Point3 half_extents;
};

// The floor first, then the scenario's boxes: colliders and navigation input come from this one list.
std::vector<StaticBox> staticBoxes(const Scenario& scenario);

// Triangles wound so that (b - a) x (c - a) points out of the solid.
struct TriangleMesh {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;     // three per triangle
};

TriangleMesh triangulate(const std::vector<StaticBox>& boxes);

}  // namespace bench
