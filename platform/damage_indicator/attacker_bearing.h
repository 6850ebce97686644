#pragma once
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace platform {

// Where a point lies around the view, seen from above: degrees in (-180, 180],
// 0 straight ahead, positive to the right, 180 behind. The view's pitch and roll
// do not matter; looking straight down, the top of the view counts as ahead.
float attackerBearing(const engine::Transform& view, const engine::Vector3& attackerPosition);

}  // namespace platform
