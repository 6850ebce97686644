#pragma once
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {

// Queries and settings of the current PhysicsWorld. Casts report the first surface they
// reach from outside: a collider the cast starts inside is not reported.
struct Physics {
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = mathf::infinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = mathf::infinity,
                        int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every hit into `hits` (cleared first; the caller keeps it so repeated casts reuse its storage),
    // nearest first; equal distances in the colliders' creation order.
    static void raycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                           float maxDistance = mathf::infinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = mathf::infinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = mathf::infinity,
                            int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Nearest first by each collider's nearest contact to the centre; equal distances in creation order.
    static std::vector<Collider*> overlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool checkSphere(const Vector3& centre, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool checkCapsule(const Vector3& point1, const Vector3& point2, float radius,
                             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

    // PhysicsWorld's method of this name accepts layers 0 to 31 and leaves its table alone for
    // other numbers.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace engine
