/*
 * Declares a self-contained Bullet world whose setup happens entirely in the constructor, after
 * which callers only step and query it.
 */
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/agents_rays/level_geometry.h"
#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/scenario.h"

namespace bench {

// The scenario's static level and crates straight in a Bullet dynamics world.
class BulletScene {
public:
    explicit BulletScene(const Scenario& scenario);
    ~BulletScene();
    // Copying is barred because world_ points at this object's own members and bodies.
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void step(float dt);
    bool rayHits(Point3 from, Point3 to) const;
    int cratesAwake() const;

private:
    void addStatic(const StaticBox& box, float friction, float restitution);
    void addCrate(const ScenarioCrate& crate, btCollisionShape* shape, const Scenario& scenario);

    // Declaration order matters from here on: world_ is built from the four members above it and
    // must be destroyed before them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motion_states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Borrowed pointers into bodies_, leaving out the static boxes so that cratesAwake sees crates
    // alone.
    std::vector<const btRigidBody*> crates_;
};

}  // namespace bench
