/*
 * Forwards navigation calls to the current world's NavigationWorld, looked up afresh on each call
 * so no pointer outlives its world. Without a service the queries still reset their output before
 * returning false, so no result of an earlier call survives, and a geometry change is dropped.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/navigation_world.h"

namespace engine {

bool Navigation::samplePosition(const Vector3& point, float maxDistance, NavHit& hit) {
    hit = {};
    const NavigationWorld* nav = NavigationWorld::current();
    return nav && nav->samplePosition(point, maxDistance, hit);
}

bool Navigation::calculatePath(const Vector3& from, const Vector3& to, NavPath& path) {
    if (const NavigationWorld* nav = NavigationWorld::current()) return nav->calculatePath(from, to, path);
    path.clear();
    return false;
}

bool Navigation::raycast(const Vector3& from, const Vector3& to, NavHit& hit) {
    hit = {};
    const NavigationWorld* nav = NavigationWorld::current();
    return nav && nav->raycast(from, to, hit);
}

void Navigation::levelGeometryChanged() {
    if (NavigationWorld* nav = NavigationWorld::current()) nav->markGeometryChanged();
}

}  // namespace engine
