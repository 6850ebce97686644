/*
 * Turns the scenario's floor and boxes into centred boxes, then into one triangle list with eight
 * vertices and twelve triangles per box. All boxes are axis-aligned, and the floor's top lies at y
 * = 0 with the others standing on it.
 */
#include "bench/agents_rays/level_geometry.h"

namespace bench {

std::vector<StaticBox> staticBoxes(const Scenario& s) {
    const auto half_floor = static_cast<float>(s.number("floor_size") / 2.0);
    const auto half_thickness = static_cast<float>(s.number("floor_thickness") / 2.0);
    // Centred half a thickness below zero: a thickness of 1 spans y from -1 to 0.
    std::vector<StaticBox> boxes{{{0.0f, -half_thickness, 0.0f}, {half_floor, half_thickness, half_floor}}};
    for (const ScenarioBox& b : s.boxes) {
        const auto half_height = static_cast<float>(b.height / 2.0);
        // The half height serves as centre and extent, so a box 3 high spans y from 0 to 3.
        boxes.push_back({{static_cast<float>(b.cx), half_height, static_cast<float>(b.cz)},
                         {static_cast<float>(b.sx / 2.0), half_height, static_cast<float>(b.sz / 2.0)}});
    }
    return boxes;
}

TriangleMesh triangulate(const std::vector<StaticBox>& boxes) {
    // Corner i has bit 0 set for max x, bit 1 for max y, bit 2 for max z.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    TriangleMesh mesh;
    for (const StaticBox& box : boxes) {
        // Offsets this box's corner numbers past earlier vertices: the second box starts at 24 / 3
        // = 8.
        const int base = static_cast<int>(mesh.vertices.size() / 3);
        for (int corner = 0; corner < 8; ++corner) {
            const Point3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            mesh.vertices.insert(mesh.vertices.end(), {box.centre.x + sign.x * box.half_extents.x,
                                                       box.centre.y + sign.y * box.half_extents.y,
                                                       box.centre.z + sign.z * box.half_extents.z});
        }
        // Each quad a, b, c, d splits into a, b, c and a, c, d, which keeps its winding; the top
        // face gives 2, 6, 7 and 2, 7, 3.
        for (const auto& face : kFaces)
            mesh.indices.insert(mesh.indices.end(), {base + face[0], base + face[1], base + face[2], base + face[0],
                                                     base + face[2], base + face[3]});
    }
    return mesh;
}

}  // namespace bench
