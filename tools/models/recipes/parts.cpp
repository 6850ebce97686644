/*
 * Builds each primitive about its own origin, then turns and moves it into model coordinates, so
 * callers can give plain end points and centres.
 */
#include "tools/models/recipes/parts.h"

namespace mdl {

Shape rodZ(float radius, float z0, float z1, float y, int segments, float bevel) {
    // The cylinder is centred on its origin, hence the midpoint: z 0.37 to 0.45 gives length 0.08
    // at 0.41.
    return cylinder(radius, z1 - z0, segments, bevel).moved({0, y, (z0 + z1) / 2}, alongZ());
}

Shape tubeZ(float outer, float inner, float z0, float z1, float y, int segments) {
    return tube(outer, inner, z1 - z0, segments).moved({0, y, (z0 + z1) / 2}, alongZ());
}

Shape latheZ(const std::vector<Vector2>& profile, float y, int segments) {
    return lathe(profile, segments).moved({0, y, 0}, alongZ());
}

Shape block(const Vector3& centre, const Vector3& size, float bevel, float taper) {
    return box(size, bevel, taper).moved(centre);
}

Shape side(const std::vector<Vector2>& outline, float thickness, float bevel, float x) {
    return extrude(outline, thickness, bevel).moved({x, 0, 0});
}

Shape limbBetween(const Vector3& from, const Vector3& to, float r0, float r1, float depth, int segments) {
    const Vector3 along = to - from;
    // An unplaced limb hangs down from its origin, so down is turned onto the direction. The two
    // ends must differ.
    return limb(r0, r1, along.magnitude(), depth, segments)
        .moved(from, Quaternion::fromToRotation(Vector3::down(), along.normalized()));
}

}  // namespace mdl
