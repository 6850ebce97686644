/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius, height and centre; the
 * setters store a value, then call shapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void CapsuleCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<Shape> CapsuleCollider::buildShape(const Vector3& scale) const {
    auto s = std::make_unique<Shape>();
    // Clamped again because describe registers the field without a range rule, and the value
    // indexes scale below.
    const int axis = std::clamp(direction_, 0, 2);
    // The cross-section must stay round, so the larger of the two sideways scales wins: along Y,
    // scale (1, 2, 3) gives 3.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-3f);
    // Bullet's height is between the cap centres; ours includes the caps.
    const float between = std::max(height_ * scale[axis] - 2 * r, 0.0f);
    // Height 2 with radius 0.5 leaves 1 between the cap centres; a height under two radii leaves
    // 0, which is a sphere.
    if (axis == 0)
        s->shape = std::make_unique<btCapsuleShapeX>(r, between);
    else if (axis == 1)
        s->shape = std::make_unique<btCapsuleShape>(r, between);
    else
        s->shape = std::make_unique<btCapsuleShapeZ>(r, between);
    s->offset.setOrigin(toBt(Vector3::scale(center_, scale)));
    return s;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& b) {
    b.inherit<Collider>()
        .field("center", &CapsuleCollider::center_)
        .field("radius", &CapsuleCollider::radius_, FieldRule::size())
        .field("height", &CapsuleCollider::height_, FieldRule::size())
        .field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
