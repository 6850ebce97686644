#pragma once
// What every gun shares: its root and named parts, its four sockets, its detail setting,
// and the trigger, guard, pistol grip and bores most of them have.
#include <vector>

#include "tools/models/builder.h"
#include "tools/models/recipes/fineness.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

using V2 = std::vector<Vector2>;

// Where every gun keeps its moving parts' names and its sockets.
struct Gun {
    Fineness f;
    ModelBuilder b;
    int root;
    Gun(const char* name, Detail detail) : f(detail), b(weaponAtlas(), f.hardEdgeDegrees()), root(b.node(name)) {}
    int part(const char* name, const Vector3& pivot = {}) { return b.node(name, root, pivot); }
    void sockets(const Vector3& muzzle, const Vector3& shellPort, const Vector3& magazineWell, const Vector3& sight);
};

// A trigger hanging from its pivot just behind the guard's front.
void trigger(Gun& g, float z, float y);
// A U-shaped guard under the receiver from z0 to z1.
Shape guard(const Fineness& f, float z0, float z1, float y);
// A pistol grip raked back from the receiver's underside at z (its front top corner).
Shape pistolGrip(const Fineness& f, float z, float y, float length, float depth);
// A tube along the line of fire, open at the front up close; from afar its bore is not seen
// and it is solid, in fewer sides.
Shape bore(const Fineness& f, float outer, float inner, float z0, float z1, float y, int segments);

}  // namespace mdl
