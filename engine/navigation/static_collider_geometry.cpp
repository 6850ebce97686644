/*
 * Filters the world's colliders by enabled state, trigger flag, layer and whether a body can move
 * them, then converts the rest by their concrete type. Boxes and meshes go in with the full world
 * matrix, while spheres and capsules are reduced to a world-space segment with a radius. The
 * conversion reads the colliders' settings and transforms, not the shapes built for physics.
 */
#include "engine/navigation/static_collider_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// The same rule the physics world places colliders by: level meshes never move with a body.
bool isStatic(const Collider& c) {
    if (!c.canMoveWithBody()) return true;
    // The walk starts at the collider's own object and goes up to the root. A disabled body does
    // not stop it, so an active one further up still counts.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (const auto* body = t->object().getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return false;
    return true;
}

float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Scaled as the physics shapes are: a sphere by the largest axis, a capsule's radius by the larger cross axis.
void appendShape(const Collider& c, NavGeometry& g) {
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        g.addBox(t.localToWorldMatrix() * Matrix4x4::translate(box->center()), box->size());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const Vector3 s = t.lossyScale();
        const Vector3 centre = t.transformPoint(sphere->center());
        // A sphere is a capsule whose two ends meet. Radius 0.5 under scale (1, -3, 2) gives 1.5,
        // as signs are dropped.
        g.addCapsule(centre, centre, sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const Vector3 s = t.lossyScale();
        const int axis = capsule->direction();
        // The two remainders pick the other axes: for axis 1 they are 2 and 0.
        const float radius = capsule->radius() * largest(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // The height includes both caps, so they come off before halving: height 2 with radius 0.5
        // at unit scale leaves 0.5 to each side. A height below two radii gives 0, which makes a
        // sphere.
        const float half = std::max(capsule->height() * std::fabs(s[axis]) - 2.0f * radius, 0.0f) * 0.5f;
        Vector3 direction;
        direction[axis] = 1.0f;
        const Vector3 centre = t.transformPoint(capsule->center());
        const Vector3 offset = t.transformDirection(direction) * half;
        g.addCapsule(centre - offset, centre + offset, radius);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        g.addMesh(t.localToWorldMatrix(), mesh->vertices(), mesh->indices());
    }
}

}  // namespace

void appendStaticColliders(const World& world, std::uint32_t layers, NavGeometry& geometry) {
    for (const Collider* c : world.findAll<Collider>()) {
        if (!c->enabled() || c->isTrigger() || !((layers >> c->object().layer()) & 1u) || !isStatic(*c)) continue;
        appendShape(*c, geometry);
    }
}

}  // namespace engine
