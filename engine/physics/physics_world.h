#pragma once
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/math/vector3.h"

namespace engine {

class World;
class Collider;

// The Bullet world behind one World's bodies, colliders and joints. Whoever sets up
// the world owns one; it registers itself with the frame loop while it lives.
class PhysicsWorld : public Subsystem {
public:
    struct Impl;

    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld* current();

    Vector3 gravity() const;
    void setGravity(const Vector3& gravity);
    // Moves every root object, body and static collider by `offset` without giving anything a velocity.
    void shiftOrigin(const Vector3& offset);

    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    void physicsStep(float seconds) override;
    void afterPhysicsSteps() override;

    // The Bullet side; only engine/physics sources (and the benchmark) see its definition.
    Impl& impl() { return *impl_; }

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
