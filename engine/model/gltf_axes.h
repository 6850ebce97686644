#pragma once
// glTF files are right-handed with texture rows from the top; the engine is
// left-handed with the same up and forward, and rows from the bottom. Both ways
// across are the same mirror of X, so reading and writing share these. The mirror
// also carries the triangles' winding over: a glTF front face turns counter-clockwise
// about its outward normal, the engine's clockwise, and mirroring turns one into the
// other, so corners keep their order.
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine::gltf_axes {

constexpr Vector3 mirrored(const Vector3& v) { return {-v.x, v.y, v.z}; }
constexpr Quaternion mirrored(const Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }
constexpr Vector2 flippedUv(const Vector2& uv) { return {uv.x, 1.0f - uv.y}; }

}  // namespace engine::gltf_axes
