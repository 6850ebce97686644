/*
 * Keeps a triangle mesh as vertex and index arrays and turns it into a Bullet collision shape on
 * request. setMesh replaces both arrays and then calls shapeChanged; buildShape scales the
 * vertices and filters the faces.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

std::unique_ptr<Shape> MeshCollider::buildShape(const Vector3& scale) const {
    auto s = std::make_unique<Shape>();
    for (const Vector3& v : vertices_) s->vertices.push_back(toBt(Vector3::scale(v, scale)));
    const int count = static_cast<int>(vertices_.size());
    // The i + 2 bound drops an incomplete last face: 7 indices give faces at 0 and 3, and the
    // index at 6 is left out.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // bad data: skip the face
        s->indices.insert(s->indices.end(), {a, b, c});
    }
    if (s->indices.empty()) {
        s->shape = std::make_unique<btEmptyShape>();
        return s;
    }
    // Bullet keeps these pointers instead of copying the data, so both vectors must be complete
    // here and must not grow later. They live in the same Shape as the mesh that reads them.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(s->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = count;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertices.data());
    part.m_vertexStride = sizeof(btVector3);
    s->mesh = std::make_unique<btTriangleIndexVertexArray>();
    s->mesh->addIndexedMesh(part, PHY_INTEGER);
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
    return s;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& b) {
    b.inherit<Collider>().field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

}  // namespace engine
