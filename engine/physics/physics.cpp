#include "engine/physics/physics.h"

#include "engine/physics/internal/queries.h"

namespace engine {

using namespace physics_detail;

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

namespace {
// Queries without a physics world find nothing, as an empty world would.
PhysicsWorld::Impl* impl() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->impl() : nullptr;
}
}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::current() ? PhysicsWorld::current()->gravity() : Vector3{}; }

void Physics::setGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->setGravity(g);
}

bool Physics::queriesHitTriggers() { return !impl() || impl()->queriesHitTriggers; }

void Physics::setQueriesHitTriggers(bool hit) {
    if (impl()) impl()->queriesHitTriggers = hit;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    return impl() && physics_detail::raycast(*impl(), origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
    if (!impl()) return {};
    return physics_detail::raycastAll(*impl(), origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
    return raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool Physics::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    return impl() && sweep(*impl(), {origin, origin, radius}, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return impl() && sweep(*impl(), {point1, point2, radius}, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggers triggers) {
    if (!impl()) return {};
    return physics_detail::overlapSphere(*impl(), centre, radius, layerMask, triggers, false);
}

bool Physics::checkSphere(const Vector3& centre, float radius, int layerMask, QueryTriggers triggers) {
    return impl() && !physics_detail::overlapSphere(*impl(), centre, radius, layerMask, triggers, true).empty();
}

bool Physics::checkCapsule(const Vector3& point1, const Vector3& point2, float radius, int layerMask,
                           QueryTriggers triggers) {
    return impl() && !overlapCapsule(*impl(), point1, point2, radius, layerMask, triggers, true).empty();
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->getIgnoreLayerCollision(a, b);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreCollision(a, b, ignore);
}

}  // namespace engine
