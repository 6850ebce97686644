#pragma once
#include <vector>

#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

// A sphere when both points are the same, else a capsule between them.
struct SweptShape {
    Vector3 point0;
    Vector3 point1;
    float radius;
};

bool raycast(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance, int mask, QueryTriggers q);
// Adds to `hits`, which the caller has cleared.
void raycastAll(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction,
                std::vector<RaycastHit>& hits, float maxDistance, int mask, QueryTriggers q);
bool sweep(PhysicsWorld::Impl& impl, const SweptShape& shape, const Vector3& direction, RaycastHit& hit,
           float maxDistance, int mask, QueryTriggers q);
std::vector<Collider*> overlapSphere(PhysicsWorld::Impl& impl, const Vector3& centre, float radius, int mask,
                                     QueryTriggers q, bool firstOnly);
std::vector<Collider*> overlapCapsule(PhysicsWorld::Impl& impl, const Vector3& p0, const Vector3& p1, float radius,
                                      int mask, QueryTriggers q, bool firstOnly);

}  // namespace engine::physics_detail
