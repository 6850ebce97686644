/*
 * Projects the view onto the ground plane and measures the attacker's angle against its ahead and
 * right axes. Both axes are horizontal, so a height difference drops out of the dot products.
 */
#include "platform/damage_indicator/attacker_bearing.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace platform {

float attackerBearing(const engine::Transform& view, const engine::Vector3& attackerPosition) {
    using engine::Vector3;
    const Vector3 up = Vector3::up();
    Vector3 ahead = Vector3::projectOnPlane(view.forward(), up);
    if (ahead.sqrMagnitude() < 1e-8f) ahead = Vector3::projectOnPlane(view.up(), up);
    ahead = ahead.normalized();
    const Vector3 right = Vector3::cross(up, ahead);
    const Vector3 toAttacker = attackerPosition - view.position();
    const float degrees =
        std::atan2(Vector3::dot(toAttacker, right), Vector3::dot(toAttacker, ahead)) * engine::mathf::rad2Deg;
    // atan2 can yield -180 for a point directly behind; folding it keeps the range half-open.
    return degrees == -180 ? 180 : degrees;
}

}  // namespace platform
