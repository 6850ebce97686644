/*
 * Holds a box's centre and size unscaled; buildShape() applies the scale it is given, and the
 * setters tell the physics world of changes.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void setSize(const Vector3& size);

    std::unique_ptr<physics_detail::Shape> buildShape(const Vector3& scale) const override;
    static void describe(TypeBuilder<BoxCollider>& b);

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
