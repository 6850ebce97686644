#pragma once
#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"

namespace engine::render_detail {

// The six clip planes of a view-projection, for box-against-view tests.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection) {
        const Matrix4x4& m = viewProjection;
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                const float sign = s == 0 ? 1.0f : -1.0f;
                Plane& p = planes_[i * 2 + s];
                p.normal = {m(3, 0) + sign * m(i, 0), m(3, 1) + sign * m(i, 1), m(3, 2) + sign * m(i, 2)};
                p.d = m(3, 3) + sign * m(i, 3);
            }
    }

    // Conservative: a box near a corner may pass although it is outside.
    bool overlaps(const Bounds& box) const {
        for (const Plane& p : planes_) {
            const Vector3 corner{p.normal.x >= 0 ? box.max().x : box.min().x,
                                 p.normal.y >= 0 ? box.max().y : box.min().y,
                                 p.normal.z >= 0 ? box.max().z : box.min().z};
            if (Vector3::dot(p.normal, corner) + p.d < 0) return false;
        }
        return true;
    }

private:
    struct Plane {
        Vector3 normal;
        float d = 0;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine::render_detail
