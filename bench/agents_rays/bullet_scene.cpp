/*
 * Builds the scenario's boxes and crates as Bullet rigid bodies, steps them and answers ray and
 * sleep queries. The constructor sets gravity, adds the static level and then adds the crates,
 * which share one collision shape. Bullet keeps raw pointers to the shapes, motion states and
 * bodies, so the class's vectors own them for as long as the world may use them.
 */
#include "bench/agents_rays/bullet_scene.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace bench {
namespace {

btVector3 toBullet(Point3 p) { return {p.x, p.y, p.z}; }

}  // namespace

BulletScene::BulletScene(const Scenario& s) {
    // The scenario gives gravity as a magnitude; the minus sign points it down the y axis.
    world_.setGravity({0.0f, -static_cast<float>(s.number("gravity")), 0.0f});
    const auto friction = static_cast<float>(s.number("friction"));
    const auto restitution = static_cast<float>(s.number("restitution"));
    for (const StaticBox& box : staticBoxes(s)) addStatic(box, friction, restitution);
    // btBoxShape takes half extents, so a crate_size of 1 becomes 0.5 on each axis.
    const auto half = static_cast<float>(s.number("crate_size") / 2.0);
    btCollisionShape* crate_shape =
        shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(half, half, half))).get();
    // The raw shape pointer stays valid even if shapes_ grows, because growth moves the
    // unique_ptrs and not the shapes they own.
    for (const ScenarioCrate& crate : s.crates) addCrate(crate, crate_shape, s);
}

BulletScene::~BulletScene() {
    // The bodies are destroyed before world_, which is declared earlier, so they must leave it
    // here or it would be left with dangling pointers.
    for (const auto& body : bodies_) world_.removeRigidBody(body.get());
}

// Bullet combines the two bodies' friction and restitution, so the level carries the same values.
void BulletScene::addStatic(const StaticBox& box, float friction, float restitution) {
    auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(toBullet(box.half_extents)));
    // Zero mass makes the body static in Bullet. Without a motion state, its pose comes from
    // m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
    info.m_startWorldTransform.setOrigin(toBullet(box.centre));
    info.m_friction = friction;
    info.m_restitution = restitution;
    auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(body.get());
}

void BulletScene::addCrate(const ScenarioCrate& crate, btCollisionShape* shape, const Scenario& s) {
    const auto mass = static_cast<float>(s.number("crate_mass"));
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // The inertia must be computed before the construction info is filled: left at zero, Bullet
    // would treat the crate as unable to rotate.
    shape->calculateLocalInertia(mass, inertia);
    const btTransform pose(
        btQuaternion(btVector3(0.0f, 1.0f, 0.0f), static_cast<float>(crate.yaw_rad)),
        btVector3(static_cast<float>(crate.x), static_cast<float>(crate.y), static_cast<float>(crate.z)));
    auto& motion = motion_states_.emplace_back(std::make_unique<btDefaultMotionState>(pose));
    // The start pose is read from the motion state, so m_startWorldTransform is not set here.
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), shape, inertia);
    info.m_friction = static_cast<float>(s.number("friction"));
    info.m_restitution = static_cast<float>(s.number("restitution"));
    info.m_linearDamping = static_cast<float>(s.number("linear_damp"));
    info.m_angularDamping = static_cast<float>(s.number("angular_damp"));
    auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
    // Such a crate stays active even at rest, so cratesAwake goes on counting it.
    if (!s.flag("crate_can_sleep")) body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
    crates_.push_back(body.get());
}

void BulletScene::step(float dt) {
    world_.stepSimulation(dt, 0);  // no substeps: exactly one step of dt
}

// Tests only the segment between the two points and reports whether it meets a body, static or
// crate; the hit's position is not passed on.
bool BulletScene::rayHits(Point3 from, Point3 to) const {
    btCollisionWorld::ClosestRayResultCallback result(toBullet(from), toBullet(to));
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the more exact convex ray test
    world_.rayTest(result.m_rayFromWorld, result.m_rayToWorld, result);
    return result.hasHit();
}

int BulletScene::cratesAwake() const {
    return static_cast<int>(
        std::count_if(crates_.begin(), crates_.end(), [](const btRigidBody* b) { return b->isActive(); }));
}

}  // namespace bench
