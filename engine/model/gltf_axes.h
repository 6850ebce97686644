#pragma once
// glTF files are right-handed with texture rows from the top; the engine is
// left-handed with the same up and forward, and rows from the bottom. Both ways
// across are the same mirror of X, so reading and writing share these.
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine::gltf_axes {

constexpr Vector3 mirrored(const Vector3& v) { return {-v.x, v.y, v.z}; }
constexpr Quaternion mirrored(const Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }
constexpr Vector2 flippedUv(const Vector2& uv) { return {uv.x, 1.0f - uv.y}; }
// A mirror turns every triangle inside out: swap two corners to keep the front.
constexpr int kWindingSwap[3] = {0, 2, 1};

}  // namespace engine::gltf_axes
