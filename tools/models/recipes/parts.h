#pragma once
// Placed parts the recipes share: rods and tubes along the line of fire, blocks and
// side outlines at a spot, limbs between two joints.
#include <vector>

#include "tools/models/geom/shape.h"

namespace mdl {

// Along +Z from z0 to z1, centred on (0, y).
Shape rodZ(float radius, float z0, float z1, float y, int segments = 12, float bevel = 0.0f);
Shape tubeZ(float outer, float inner, float z0, float z1, float y, int segments = 12);
// A profile of (radius, z) points from back to front turned about the line (0, y).
Shape latheZ(const std::vector<Vector2>& profile, float y, int segments = 12);
Shape block(const Vector3& centre, const Vector3& size, float bevel, float taper = 1.0f);
// A side outline of (z, y) points, thickness across x, centred at x.
Shape side(const std::vector<Vector2>& outline, float thickness, float bevel, float x = 0.0f);
// A limb from `from` to `to` (radii at each end), flattened across by `depth`.
Shape limbBetween(const Vector3& from, const Vector3& to, float r0, float r1, float depth, int segments = 10);

}  // namespace mdl
