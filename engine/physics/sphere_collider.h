/*
 * Declares a sphere-shaped collider that holds its centre and radius, starts with a radius of 0.5,
 * and builds its physics shape from a given scale.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);

    std::unique_ptr<physics_detail::Shape> buildShape(const Vector3& scale) const override;
    static void describe(TypeBuilder<SphereCollider>& b);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
