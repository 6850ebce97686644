#pragma once
// What every gun shares: its root and named parts, its four sockets, and the trigger,
// guard and pistol grip most of them have.
#include <vector>

#include "tools/models/builder.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

using V2 = std::vector<Vector2>;

// Where every gun keeps its moving parts' names and its sockets.
struct Gun {
    ModelBuilder b{weaponAtlas()};
    int root;
    explicit Gun(const char* name) : root(b.node(name)) {}
    int part(const char* name, const Vector3& pivot = {}) { return b.node(name, root, pivot); }
    void sockets(const Vector3& muzzle, const Vector3& shellPort, const Vector3& magazineWell, const Vector3& sight);
};

// A trigger hanging from its pivot just behind the guard's front.
void trigger(Gun& g, float z, float y);
// A U-shaped guard under the receiver from z0 to z1.
Shape guard(float z0, float z1, float y);
// A pistol grip raked back from the receiver's underside at z (its front top corner).
Shape pistolGrip(float z, float y, float length, float depth);

}  // namespace mdl
