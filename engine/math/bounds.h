#pragma once
#include "engine/math/vector3.h"

namespace engine {

// Axis-aligned box. Bounds{center, extents} takes half sizes; the factories take
// what callers usually have at hand.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds fromCenterSize(const Vector3& center, const Vector3& size) {
        return {center, size * 0.5f};
    }
    static constexpr Bounds fromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    // Faces count as inside, so touching boxes intersect.
    constexpr bool contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // Points inside come back unchanged.
    constexpr Vector3 closestPoint(const Vector3& p) const { return Vector3::max(min(), Vector3::min(p, max())); }

    constexpr void encapsulate(const Vector3& p) { *this = fromMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
    constexpr void encapsulate(const Bounds& o) {
        *this = fromMinMax(Vector3::min(min(), o.min()), Vector3::max(max(), o.max()));
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
