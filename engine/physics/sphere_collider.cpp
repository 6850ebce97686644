/*
 * Turns a centre and radius into a Bullet sphere, reporting each change through shapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void SphereCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<Shape> SphereCollider::buildShape(const Vector3& scale) const {
    auto s = std::make_unique<Shape>();
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    // The floor below keeps the radius positive for zero scales.
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    s->shape = std::make_unique<btSphereShape>(std::max(r, 1e-3f));
    s->offset.setOrigin(toBt(Vector3::scale(center_, scale)));
    return s;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& b) {
    b.inherit<Collider>()
        .field("center", &SphereCollider::center_)
        .field("radius", &SphereCollider::radius_, FieldRule::size());
}

}  // namespace engine
