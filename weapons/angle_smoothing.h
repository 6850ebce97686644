#pragma once
// Critically damped following of an angle in degrees, the short way round.
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace weapon_pose {

inline float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float unwrapped = current + engine::mathf::deltaAngle(current, target);
    return engine::mathf::smoothDamp(current, unwrapped, velocity, smoothTime, engine::mathf::infinity, deltaTime);
}

inline engine::Vector3 smoothDampAngles(const engine::Vector3& current, const engine::Vector3& target,
                                        engine::Vector3& velocity, float smoothTime, float deltaTime) {
    return {smoothDampAngle(current.x, target.x, velocity.x, smoothTime, deltaTime),
            smoothDampAngle(current.y, target.y, velocity.y, smoothTime, deltaTime),
            smoothDampAngle(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

// An angle as a signed value around zero, (-180, 180].
inline float signedAngle(float degrees) { return engine::mathf::deltaAngle(0, degrees); }

}  // namespace weapon_pose
