#pragma once
#include <vector>

#include "engine/core/field.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Object;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
enum class QueryTriggers { UseGlobal, Ignore, Collide };
// When two colliders ask for different modes, the later one in this list wins.
enum class CombineMode { Average, Minimum, Multiply, Maximum };

template <>
struct EnumNames<CombineMode> {
    static constexpr EnumEntry entries[] = {{"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}};
};

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards the receiver
    float separation = 0;
};

// What a receiver learns about the other side of a contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Object* object = nullptr;
    Vector3 relativeVelocity;  // the other's velocity minus the receiver's, before the step resolved it
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Object* object() const;
};

}  // namespace engine
