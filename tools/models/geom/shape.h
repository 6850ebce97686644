#pragma once
// Closed triangle surfaces built from parametric parts. Points are shared between
// the triangles that meet at them, so a part is watertight by construction; each
// triangle's corners turn counter-clockwise about its outward normal (the usual
// right-hand rule; the model writer turns them the engine's way).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace mdl {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct Shape {
    std::vector<Vector3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;

    // Another closed part added alongside: shells may touch or cross, nothing is cut.
    Shape& add(const Shape& other);
    Shape moved(const Vector3& offset, const Quaternion& rotation = {}) const;
    Shape scaled(const Vector3& factors) const;
};

// Rings of points swept along `axis`, joined side to side; a ring of one point closes
// the end to a tip, otherwise the first and last rings are capped flat (concave
// rings are cut into ears). Each ring must be planar and face along the axis.
Shape loft(const std::vector<std::vector<Vector3>>& rings, const Vector3& axis);

// A profile of (radius, height) points from bottom to top turned about +Y; a radius of
// 0 is a tip. `loop` joins the last point back to the first (a tube's wall).
Shape lathe(const std::vector<Vector2>& profile, int segments, bool loop = false);

// A side outline of (forward z, up y) points pushed out across x, centred, its
// front and back faces chamfered by `bevel`.
Shape extrude(const std::vector<Vector2>& outline, float thickness, float bevel);

// A box centred on the origin with its edges chamfered by `bevel`; `taper` scales
// the top face's x and z (1 keeps it straight).
Shape box(const Vector3& size, float bevel, float taper = 1.0f);

// Lathe shortcuts: a cylinder along +Y (centred), a tube (open bore), an ellipsoid.
Shape cylinder(float radius, float height, int segments, float bevel = 0.0f);
Shape tube(float outer, float inner, float height, int segments);
Shape ellipsoid(const Vector3& radii, int segments, int rings);
// A limb along -Y from the joint: rounded ends, radius `top` tapering to `bottom`,
// flattened front to back by `depth` (1 is round).
Shape limb(float top, float bottom, float length, float depth, int segments);

// Turns for laying a +Y part along another axis.
Quaternion alongZ();
Quaternion alongX();

}  // namespace mdl
