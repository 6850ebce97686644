/*
 * Gives static access to the physics world that is current at the moment of each call; no world is
 * remembered here. Settings go to the PhysicsWorld or its Impl, casts and overlaps to the query
 * functions. Without a world, settings are dropped, queries find nothing and gravity reads as
 * zero.
 */
#include "engine/physics/physics.h"

#include "engine/physics/internal/queries.h"

namespace engine {

using namespace physics_detail;

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

Vector3 Physics::gravity() { return PhysicsWorld::current() ? PhysicsWorld::current()->gravity() : Vector3{}; }

void Physics::setGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->setGravity(g);
}

// Reads as true without a world. A value set at that time is lost, so set it after the world has
// been made.
bool Physics::queriesHitTriggers() { return !currentImpl() || currentImpl()->queriesHitTriggers; }

void Physics::setQueriesHitTriggers(bool hit) {
    if (currentImpl()) currentImpl()->queriesHitTriggers = hit;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // Without a world the cast is not evaluated and hit keeps its old contents, so read it only
    // after a true result.
    return currentImpl() &&
           physics_detail::raycast(*currentImpl(), origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

void Physics::raycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    // Cleared before the world check, so that a caller who reuses the vector does not see the hits
    // of an earlier cast when there is no world.
    hits.clear();
    if (currentImpl())
        physics_detail::raycastAll(*currentImpl(), origin, direction, hits, maxDistance, layerMask, triggers);
}

bool Physics::linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
    // The offset between the ends serves as the direction, unnormalised, and its length as the
    // reach: from (0, 0, 0) to (3, 0, 4) the cast is 5 long.
    return raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool Physics::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    return currentImpl() &&
           sweep(*currentImpl(), {origin, origin, radius}, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return currentImpl() &&
           sweep(*currentImpl(), {point1, point2, radius}, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggers triggers) {
    if (!currentImpl()) return {};
    return physics_detail::overlapSphere(*currentImpl(), centre, radius, layerMask, triggers, false);
}

bool Physics::checkSphere(const Vector3& centre, float radius, int layerMask, QueryTriggers triggers) {
    // Only emptiness matters here, so firstOnly is true, while overlapSphere passes false to get
    // the whole list.
    return currentImpl() &&
           !physics_detail::overlapSphere(*currentImpl(), centre, radius, layerMask, triggers, true).empty();
}

bool Physics::checkCapsule(const Vector3& point1, const Vector3& point2, float radius, int layerMask,
                           QueryTriggers triggers) {
    return currentImpl() && !overlapCapsule(*currentImpl(), point1, point2, radius, layerMask, triggers, true).empty();
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::current();
    // Without a world no pair of layers counts as ignored.
    return w && w->getIgnoreLayerCollision(a, b);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreCollision(a, b, ignore);
}

}  // namespace engine
