#pragma once
#include <cmath>

namespace bench {

// Y is up, as in the scenario file; float because both libraries work in float.
struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point3 operator*(Point3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float length(Point3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Distance on the ground plane: mesh heights sit a cell above the floor, which must not count.
inline float groundDistance(Point3 a, Point3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace bench
