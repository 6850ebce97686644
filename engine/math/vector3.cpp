#include "engine/math/vector3.h"

namespace engine {

Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = std::fmax(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 goal = current - change;

    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;

    // Reached or passed along the line of approach: stop on the target, as the scalar version does.
    if (dot(target - current, output - target) >= 0.0f) {
        output = target;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
