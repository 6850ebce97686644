#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// Static level geometry: a triangle mesh in the object's local space, three indices per triangle.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    std::unique_ptr<physics_detail::Shape> buildShape(const Vector3& scale) const override;
    bool canMoveWithBody() const override { return false; }
    static void describe(TypeBuilder<MeshCollider>& b);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
