// The physics queries: Bullet's casts with our layer masks, trigger choice and the rule
// that a cast does not report a collider it starts inside.
#include <algorithm>
#include <cstdint>
#include <map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/queries.h"

namespace engine::physics_detail {

namespace {

struct QueryFilter {
    int mask;
    bool hitTriggers;
    bool accepts(const btCollisionObject* o) const {
        // The layer picks a bit of the mask: mask 5 accepts layers 0 and 2 but not 1. Objects
        // without an entry are refused, which lets fill() use the entry unchecked.
        const Entry* e = entryOf(o);
        return e && ((mask >> e->layer) & 1) && (hitTriggers || !e->trigger);
    }
};

QueryFilter filterFor(const PhysicsWorld::Impl& impl, int mask, QueryTriggers q) {
    return {mask, q == QueryTriggers::UseGlobal ? impl.queriesHitTriggers : q == QueryTriggers::Collide};
}

// The body comes from the entry, so a hit on a trigger that follows a body reports that body too.
void fill(RaycastHit& hit, const btCollisionObject* o, int child, const btVector3& point, const btVector3& normal,
          float distance) {
    hit.point = fromBt(point);
    hit.normal = fromBt(normal.normalized());
    hit.distance = distance;
    hit.collider = colliderOf(o, child);
    hit.rigidbody = entryOf(o)->body;
}

// Hits at the start, or leaving a surface, mean the ray began inside that collider.
bool entersSurface(float fraction, const btVector3& normal, const btVector3& direction) {
    // For a ray along +z, a face with normal -z gives a dot product of -1 and counts; the far
    // face, with normal +z, gives 1 and does not.
    return fraction > 0 && normal.dot(direction) < 0;
}

// For a compound, Bullet puts the child's index in this field. Without shape info the result is
// -1, and colliderOf() falls back to the first child.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Works in two modes. With no list it keeps the closest hit and shortens the ray as it goes; with
// a list it appends each accepted hit and leaves the ray at full length.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, std::vector<RaycastHit>* all)
        : filter(f), from(from), to(to), all(all) {
        // Back faces of triangles are dropped by Bullet itself, in line with entersSurface(), and
        // convex shapes are tested with the GJK cast.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                                          r.m_hitNormalLocal;
        // Returning the fraction unchanged rejects the hit without shortening the ray, so
        // colliders behind this one are still found.
        if (!entersSurface(r.m_hitFraction, normal, to - from)) return m_closestHitFraction;
        const float length = (to - from).length();
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        if (all) {
            fill(all->emplace_back(), r.m_collisionObject, childOf(r.m_localShapeInfo), point, normal,
                 r.m_hitFraction * length);
            // Shortening the ray here would lose the hits that lie farther away.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        // hasHit() tests this pointer, so raycast() depends on it being set. The list mode leaves
        // it null.
        m_collisionObject = r.m_collisionObject;
        fill(hit, r.m_collisionObject, childOf(r.m_localShapeInfo), point, normal, r.m_hitFraction * length);
        return r.m_hitFraction;
    }
    QueryFilter filter;
    btVector3 from, to;
    std::vector<RaycastHit>* all;
    RaycastHit hit;
};

// Keeps the closest hit of a moving convex shape. Bullet skips hits beyond m_closestHitFraction,
// so each accepted one replaces the last.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const QueryFilter& f, float length) : filter(f), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        found = true;
        // Bullet gives this point in world space despite its name, so unlike the normal it needs
        // no conversion. The distance is how far the shape travelled: a fraction of 0.25 over a
        // length of 40 gives 10.
        fill(hit, r.m_hitCollisionObject, childOf(r.m_localShapeInfo), r.m_hitPointLocal, normal,
             r.m_hitFraction * length);
        return r.m_hitFraction;
    }
    QueryFilter filter;
    float length;
    bool found = false;
    RaycastHit hit;
};

// Collects the colliders that touch the query shape, each with the distance from the centre to its
// nearest reported contact point.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& f, const btVector3& centre, bool firstOnly)
        : filter(f), centre(centre), firstOnly(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once one collider is found, further objects are skipped. The result is then whichever
        // came first, not necessarily the nearest.
        if (firstOnly && !nearest.empty()) return false;
        return filter.accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet also reports points that are merely close. Exactly
        // 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The query's own shape is object 0 unless Bullet swapped the pair.
        const bool queryIsFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const btVector3 point = queryIsFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        if (Collider* c = colliderOf(other, queryIsFirst ? index1 : index0)) {
            const float d = (point - centre).length();
            // One collider can report several contact points; it is listed once, with the smallest
            // distance.
            auto [it, added] = nearest.try_emplace(c, d);
            if (!added) it->second = std::min(it->second, d);
        }
        return 0;
    }
    QueryFilter filter;
    btVector3 centre;
    bool firstOnly;
    const btCollisionObject* self = nullptr;
    // Ordered by address, which must not reach the caller; overlap() sorts the entries again.
    std::map<Collider*, float> nearest;
};

// Nearest first; equal distances by creation order, so a result never depends on where things sit in memory.
bool nearerFirst(float da, const Collider* a, float db, const Collider* b) {
    if (da != db) return da < db;
    // A hit without a collider goes last among equals.
    const auto order = [](const Collider* c) { return c ? c->creationOrder() : UINT64_MAX; };
    return order(a) < order(b);
}

// Bullet needs a finite end point, so an infinite distance is cut to the limit.
float clampedLength(float maxDistance) { return std::min(maxDistance, kMaxQueryDistance); }

// Bullet's capsule stands along y around its middle, so the pose turns y onto the axis and moves
// to the midpoint. Points (0, 0, 0) and (2, 0, 0) give a centre of (1, 0, 0) with y turned to x.
// Points closer than about 1e-6 have no usable direction and keep the identity rotation.
btTransform capsulePose(const btVector3& p0, const btVector3& p1) {
    const btVector3 axis = p1 - p0;
    btQuaternion q = btQuaternion::getIdentity();
    if (axis.length2() > 1e-12f) {
        btVector3 up(0, 1, 0), along = axis.normalized();
        q = shortestArcQuatNormalize2(up, along);
    }
    return btTransform(q, (p0 + p1) * 0.5f);
}

// The probe is never added to the world; contactTest() only compares it with what is there. The
// pointer in self lets the callback tell which side of a contact is the probe.
std::vector<Collider*> overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose,
                               const btVector3& centre, int mask, QueryTriggers q, bool firstOnly) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(filterFor(impl, mask, q), centre, firstOnly);
    cb.self = &probe;
    impl.dynamics.contactTest(&probe, cb);
    std::vector<std::pair<float, Collider*>> sorted;
    for (auto [c, d] : cb.nearest) sorted.emplace_back(d, c);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return nearerFirst(a.first, a.second, b.first, b.second); });
    std::vector<Collider*> out;
    for (auto& [d, c] : sorted) out.push_back(c);
    return out;
}

}  // namespace

// A direction that normalizes to zero, or a distance of zero or less, is a miss. The caller's hit
// is written only on success.
bool raycast(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance, int mask, QueryTriggers q) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || maxDistance <= 0) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * clampedLength(maxDistance));
    RayCallback cb(filterFor(impl, mask, q), from, to, nullptr);
    impl.dynamics.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.hit;
    return true;
}

// New hits are appended, and the sort covers the whole vector, including entries the caller left
// in it.
void raycastAll(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction,
                std::vector<RaycastHit>& hits, float maxDistance, int mask, QueryTriggers q) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || maxDistance <= 0) return;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * clampedLength(maxDistance));
    RayCallback cb(filterFor(impl, mask, q), from, to, &hits);
    impl.dynamics.rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return nearerFirst(a.distance, a.collider, b.distance, b.collider);
    });
}

bool sweep(PhysicsWorld::Impl& impl, const SweptShape& shape, const Vector3& direction, RaycastHit& hit,
           float maxDistance, int mask, QueryTriggers q) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || maxDistance <= 0) return false;
    const float length = clampedLength(maxDistance);
    const btVector3 p0 = toBt(shape.point0), p1 = toBt(shape.point1);
    btSphereShape sphere(shape.radius);
    // Bullet's capsule height is the distance between the cap centres, without the radius: points
    // 2 apart with radius 0.5 make a capsule 3 long overall.
    btCapsuleShape capsule(shape.radius, (p1 - p0).length());
    // Coinciding points are swept as a plain sphere. Both shapes live until the end of the
    // function, so the reference below stays valid.
    const bool isSphere = (p1 - p0).length2() < 1e-12f;
    btConvexShape& convex = isSphere ? static_cast<btConvexShape&>(sphere) : capsule;
    const btTransform start = capsulePose(p0, p1);
    btTransform end = start;
    // Only the origin moves, so the shape keeps its rotation throughout the sweep.
    end.getOrigin() += toBt(dir * length);
    SweepCallback cb(filterFor(impl, mask, q), length);
    impl.dynamics.convexSweepTest(&convex, start, end, cb, 0);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

std::vector<Collider*> overlapSphere(PhysicsWorld::Impl& impl, const Vector3& centre, float radius, int mask,
                                     QueryTriggers q, bool firstOnly) {
    btSphereShape sphere(radius);
    const btVector3 c = toBt(centre);
    return overlap(impl, sphere, btTransform(btQuaternion::getIdentity(), c), c, mask, q, firstOnly);
}

std::vector<Collider*> overlapCapsule(PhysicsWorld::Impl& impl, const Vector3& p0, const Vector3& p1, float radius,
                                      int mask, QueryTriggers q, bool firstOnly) {
    const btVector3 a = toBt(p0), b = toBt(p1);
    btCapsuleShape capsule(radius, (b - a).length());
    // Colliders are ranked by distance from the capsule's midpoint, not from its axis.
    return overlap(impl, capsule, capsulePose(a, b), (a + b) * 0.5f, mask, q, firstOnly);
}

}  // namespace engine::physics_detail
