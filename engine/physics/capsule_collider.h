#pragma once
#include "engine/physics/collider.h"

namespace engine {

// Height is the whole length, caps included; direction 0, 1, 2 is the X, Y or Z axis.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

    std::unique_ptr<physics_detail::Shape> buildShape(const Vector3& scale) const override;
    static void describe(TypeBuilder<CapsuleCollider>& b);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
