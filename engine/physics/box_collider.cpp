/*
 * Builds a Bullet box from the size and centre, both multiplied by the object's scale; the setters
 * store a value, then call shapeChanged.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void BoxCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<Shape> BoxCollider::buildShape(const Vector3& scale) const {
    auto s = std::make_unique<Shape>();
    const Vector3 half = Vector3::scale(size_, scale) * 0.5f;
    // Bullet takes half extents: size 2 at scale 3 gives 3. The minimum keeps a flat or negative
    // side from reaching Bullet.
    s->shape = std::make_unique<btBoxShape>(toBt(Vector3::max(half, Vector3{1e-3f, 1e-3f, 1e-3f})));
    s->offset.setOrigin(toBt(Vector3::scale(center_, scale)));
    return s;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& b) {
    b.inherit<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_, FieldRule::size());
}

}  // namespace engine
