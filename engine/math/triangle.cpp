/*
 * Tries corners and edges in turn, returning at the first whose region holds p; the face is what
 * remains.
 */
#include "engine/math/triangle.h"

namespace engine {

Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::dot(ab, ap), d2 = Vector3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::dot(ab, bp), d4 = Vector3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // Unnormalised barycentric weight of c; zero or less means p projects onto line ab or beyond
    // it.
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is ab's squared length: with ab 4 long and p 1 along it, 4 / (4 + 12) = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::dot(ab, cp), d6 = Vector3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    // d4 - d3 and d5 - d6 measure p along bc, from b and from c.
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (denominator <= 0) return a;  // no area: a corner is as near as any
    return a + ab * (vb / denominator) + ac * (vc / denominator);
}

}  // namespace engine
