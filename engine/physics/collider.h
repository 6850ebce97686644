#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {
struct Shape;
struct ColliderState;
}  // namespace physics_detail

// A shape in the physics world. Without a Rigidbody on its object or a parent it is
// static; its layer is its object's layer.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    PhysicMaterial material() const { return {friction_, bounciness_, frictionCombine_, bounceCombine_}; }
    void setMaterial(const PhysicMaterial& material);

    // The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the physics world has it; empty at the position when not in it.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Collider>& b);

    // The Bullet shape for the object's current scale.
    virtual std::unique_ptr<physics_detail::Shape> buildShape(const Vector3& scale) const = 0;
    // Level geometry never joins a body's compound shape.
    virtual bool canMoveWithBody() const { return true; }

    // The physics service's own bookkeeping; null while the collider is out of the world.
    physics_detail::ColliderState* colliderState() const { return state_.get(); }

protected:
    // Subclasses call it after changing their shape's settings.
    void shapeChanged();

private:
    friend struct PhysicsWorld::Impl;
    template <class T>
    friend class TypeBuilder;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    CombineMode frictionCombine_ = CombineMode::Average;
    CombineMode bounceCombine_ = CombineMode::Average;
    std::unique_ptr<physics_detail::ColliderState> state_;
    // While switched off: the last shape, taken up again by the next enable at the same scale.
    std::unique_ptr<physics_detail::ColliderState> parked_;
};

}  // namespace engine
