#pragma once
// The Bullet side of the physics service. Only engine/physics sources and the benchmark include it.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/nested_scratch.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/constraint_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace engine {

namespace physics_detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

// Far enough for any level; Bullet needs a finite segment.
inline constexpr float kMaxQueryDistance = 1.0e4f;
// Manifold points closer than this count as touching (resting contacts hover around zero).
inline constexpr float kTouchSlop = 0.01f;

// A Bullet shape with the data it points into, and its offset from the collider's object.
struct Shape {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;  // last: it goes before the data it reads
    btTransform offset = btTransform::getIdentity();
};

// What filters and queries read from a collision object's user pointer.
struct Entry {
    Collider* collider = nullptr;  // a standalone collider; null for a body
    Rigidbody* body = nullptr;     // the body it moves with
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
};

struct ColliderState {
    std::unique_ptr<Shape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone: static, or a trigger
    Entry entry;
    Rigidbody* compoundOwner = nullptr;  // set while the shape is part of a body's shape
    Vector3 scale;
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null while the body wears its one collider's shape, or none
    Entry entry;
    std::vector<Collider*> children;  // in compound child order
    btVector3 preStepVelocity{0, 0, 0};
    bool hasMove = false;
    btTransform move = btTransform::getIdentity();
    btTransform previousPose = btTransform::getIdentity();  // before the last step, for interpolation
    bool showsBlend = false;  // the transform shows a pose between steps, not the simulated one
    Vector3 shownPosition;
    Quaternion shownRotation;
};

struct JointFrames {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // null: the world
    btTransform inA;           // the joint frame in each body's space (in world space when b is null)
    btTransform inB;
};

struct Constraint {
    std::unique_ptr<btTypedConstraint> constraint;
};

struct JointState {
    std::unique_ptr<Constraint> built;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
};

Entry* entryOf(const btCollisionObject* object);
// The collider a hit or contact on `object` means; `childIndex` picks a compound's child.
Collider* colliderOf(const btCollisionObject* object, int childIndex);

struct PairKey {
    std::uint64_t a, b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};
PairKey pairKey(const Collider& a, const Collider& b);

struct ContactPair {
    Ref<Collider> first;
    Ref<Collider> second;
    bool trigger = false;
    bool fresh = true;
    std::uint64_t seen = 0;
    Vector3 firstVelocity;  // before the step
    Vector3 secondVelocity;
    std::vector<ContactPoint> contacts;  // normals from second towards first
};

// A pair's news of one step, collected before any handler runs (handlers may change the pairs).
struct ContactEvent {
    enum class Phase { Enter, Stay, Exit };
    Ref<Collider> first, second;
    bool trigger = false;
    Phase phase = Phase::Stay;
    Vector3 firstVelocity, secondVelocity;
    std::vector<ContactPoint> contacts;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    const PhysicsWorld::Impl& impl_;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    explicit Impl(World& world);
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    physics_detail::PairFilter filter{*this};

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<SpringJoint*> springs;
    std::vector<ConstraintJoint*> constraints;
    std::array<std::uint32_t, 32> layerIgnore{};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;
    std::unordered_map<physics_detail::PairKey, physics_detail::ContactPair, physics_detail::PairKeyHash> pairs;
    std::uint64_t stepCount = 0;
    bool queriesHitTriggers = true;

    // membership (internal/membership.cpp)
    void attach(Collider& c);
    void detach(Collider& c);
    void reshape(Collider& c);
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    void rebuildBody(Rigidbody& rb);
    void attach(SpringJoint& j) { springs.push_back(&j); }
    void detach(SpringJoint& j) { std::erase(springs, &j); }
    void attach(ConstraintJoint& j);
    void detach(ConstraintJoint& j);
    void dropJoint(ConstraintJoint& j);
    void refilterAll();
    void refilter(btCollisionObject& object);
    bool pairIgnored(const physics_detail::Entry& a, const physics_detail::Entry& b) const;

    // stepping (physics_world.cpp)
    void step(float dt);
    void pushTransforms();
    void applyDragAndSprings(float dt);
    void updateJoints();
    void pullTransforms();
    void restoreSimulatedPoses();
    void showInterpolatedPoses(float fraction);
    void shiftOrigin(const Vector3& offset);

    // events (internal/contact_events.cpp)
    void collectContacts();
    void deliverEvents();

private:
    Rigidbody* owningBody(const Collider& c) const;
    void place(Collider& c);
    void unplace(Collider& c);
    void movePlacement(std::span<Collider* const> moved);
    void dropJointsOf(const btRigidBody* body);

    // Kept between calls: pooled objects switch their bodies on and off every shot, and
    // every step has its events and moved bodies.
    std::vector<Collider*> bodyColliders;
    std::vector<Rigidbody*> touchedBodies;
    std::vector<physics_detail::ContactEvent> events;  // the first `eventCount` are this step's
    std::size_t eventCount = 0;
    Collision toFirst, toSecond;
    NestedScratch<Component*> receivers;
    std::vector<std::tuple<int, std::size_t, Rigidbody*>> pullOrder;  // depth, place in `bodies`
};

// The current world's state; null when no physics world exists (queries then find nothing).
inline PhysicsWorld::Impl* currentImpl() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->impl() : nullptr;
}

}  // namespace engine
