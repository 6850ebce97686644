#pragma once
#include "engine/math/vector3.h"

namespace engine {

// The point of triangle abc nearest to p (by regions of the triangle's Voronoi diagram).
Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace engine
