/*
 * Builds closed triangle surfaces from a few numbers. Each part is first described as rings of
 * points: round parts turn a profile into circles, while boxes and extrusions lay out their own
 * outlines. One routine then winds the rings alike, joins neighbours with triangles and closes
 * open ends by ear clipping. The results are plain values with no shared state. Scaling and
 * turning work about the origin, so a part is shaped there first and placed last.
 */
#include "tools/models/geom/shape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace mdl {
namespace {

constexpr float kPi = engine::mathf::pi;

// Newell's normal of a planar ring: its winding as seen along the axis.
Vector3 windingNormal(const std::vector<Vector3>& ring) {
    Vector3 n;
    for (std::size_t i = 0; i < ring.size(); ++i) n += Vector3::cross(ring[i], ring[(i + 1) % ring.size()]);
    return n;
}

// Two axes across `axis` whose cross product is `axis`.
void frameAcross(const Vector3& axis, Vector3& u, Vector3& v) {
    // Up is no use as a helper when the axis is nearly vertical, since their cross product shrinks
    // towards zero. For axis +Y the helper is +X, giving u = +Z and v = +X.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = Vector3::cross(helper, axis).normalized();
    v = Vector3::cross(axis, u);
}

// The triangle must be counter-clockwise. The tests are strict, so a point on an edge counts as
// outside and does not block an ear.
bool insideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const auto side = [](Vector2 o, Vector2 e, Vector2 q) {
        return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x);
    };
    return side(a, b, p) > 0 && side(b, c, p) > 0 && side(c, a, p) > 0;
}

// Ear clipping of a counter-clockwise polygon; each ear keeps that winding.
std::vector<std::array<std::uint32_t, 3>> ears(const std::vector<Vector2>& polygon) {
    std::vector<std::uint32_t> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    std::vector<std::array<std::uint32_t, 3>> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                                ic = left[(i + 1) % left.size()];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Straight corners are passed over too: they would make an ear without area, and stay
            // available to a later one.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 1e-12f) continue;  // reflex corner
            bool empty = true;
            for (std::uint32_t k : left)
                if (k != ia && k != ib && k != ic && insideTriangle(polygon[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // Dropping the middle corner makes the cut from a to c a new outline edge. Eight
            // corners thus give five ears and one last triangle.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // a self-crossing outline: leave the rest (the model check reports the hole)
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

// Flattens the ring onto axes across `facing`, then maps the ears back through `ring`, so the cap
// reuses the side's points and leaves no seam. The ring must already turn counter-clockwise about
// `facing`, or ears() would take its convex corners for reflex ones.
void cap(Shape& s, const std::vector<std::uint32_t>& ring, const Vector3& facing) {
    Vector3 u, v;
    frameAcross(facing, u, v);
    std::vector<Vector2> flat;
    for (std::uint32_t i : ring) flat.push_back({Vector3::dot(s.points[i], u), Vector3::dot(s.points[i], v)});
    for (const auto& t : ears(flat)) s.triangles.push_back({ring[t[0]], ring[t[1]], ring[t[2]]});
}

// Where a ring is a single point, two corners of a triangle carry the same id; that triangle is
// dropped here.
void addTriangle(Shape& s, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (a == b || b == c || c == a) return;
    s.triangles.push_back({a, b, c});
}

// The outline moved inwards by `d` along its corners' bisectors (outline counter-clockwise).
std::vector<Vector2> inset(const std::vector<Vector2>& outline, float d) {
    std::vector<Vector2> out;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        const auto inward = [](Vector2 from, Vector2 to) {
            const Vector2 e = (to - from) / std::max((to - from).magnitude(), 1e-9f);
            return Vector2{-e.y, e.x};
        };
        const Vector2 n0 = inward(prev, here), n1 = inward(here, next);
        const float along = 1.0f + n0.x * n1.x + n0.y * n1.y;
        // At a right angle, n0 = (0, 1) and n1 = (-1, 0) give `along` 1 and a miter of (-1, 1),
        // exactly d off both edges. The floor of 0.25 keeps a needle-sharp corner from shooting
        // away: the shift stays within about 2.8 d.
        Vector2 miter = (n0 + n1) / std::max(along, 0.25f);
        out.push_back(here + miter * d);
    }
    return out;
}

float signedArea(const std::vector<Vector2>& outline) {
    float a = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// A radius of zero or less collapses to one point, which sweep() treats as a tip. Otherwise the
// points start at +Z and turn towards +X, counter-clockwise about +Y.
std::vector<Vector3> circle(float radius, float y, int segments) {
    std::vector<Vector3> ring;
    if (radius <= 0) return {Vector3{0, y, 0}};
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / segments;
        ring.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    }
    return ring;
}

// Rings joined side to side (the last back to the first for a loop), capped when open.
Shape sweep(const std::vector<std::vector<Vector3>>& rings, const Vector3& axis, bool loop) {
    Shape s;
    std::vector<std::vector<std::uint32_t>> ids;
    for (const auto& given : rings) {
        std::vector<Vector3> ring = given;
        // Joining and capping both rely on the rings turning the same way about the axis; one or
        // two points have no winding to fix.
        if (ring.size() > 2 && Vector3::dot(windingNormal(ring), axis) < 0) std::reverse(ring.begin(), ring.end());
        std::vector<std::uint32_t> row;
        for (const Vector3& p : ring) {
            row.push_back(static_cast<std::uint32_t>(s.points.size()));
            s.points.push_back(p);
        }
        ids.push_back(std::move(row));
    }
    const std::size_t joins = loop ? ids.size() : ids.size() - 1;
    for (std::size_t r = 0; r < joins; ++r) {
        const auto &a = ids[r], &b = ids[(r + 1) % ids.size()];
        // Points are paired by position in their rings, so neighbours need equal counts, or one of
        // them a single point, which the modulo repeats: 12 points against a tip give 12
        // triangles.
        const std::size_t n = std::max(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a0 = a[i % a.size()], a1 = a[(i + 1) % a.size()];
            const std::uint32_t b0 = b[i % b.size()], b1 = b[(i + 1) % b.size()];
            // Along the ring, then a step along the sweep: the right-hand rule points outwards.
            addTriangle(s, a0, a1, b1);
            addTriangle(s, a0, b1, b0);
        }
    }
    if (loop) return s;
    if (ids.front().size() > 2) {
        // The first ring's cap faces against the axis, so its order is turned round.
        std::vector<std::uint32_t> reversed(ids.front().rbegin(), ids.front().rend());
        cap(s, reversed, -axis);
    }
    if (ids.back().size() > 2) cap(s, ids.back(), axis);
    return s;
}

}  // namespace

Shape& Shape::add(const Shape& other) {
    // Taken before the points go in: with 8 points present, the other's triangle {0, 1, 2} becomes
    // {8, 9, 10}. `other` must not be this same shape, as the vector would be inserting from
    // itself.
    const auto base = static_cast<std::uint32_t>(points.size());
    points.insert(points.end(), other.points.begin(), other.points.end());
    for (const auto& t : other.triangles) triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
    return *this;
}

Shape Shape::moved(const Vector3& offset, const Quaternion& rotation) const {
    Shape out = *this;
    for (Vector3& p : out.points) p = rotation * p + offset;
    return out;
}

Shape Shape::scaled(const Vector3& factors) const {
    Shape out = *this;
    for (Vector3& p : out.points) p = Vector3::scale(p, factors);
    // A mirror (an odd number of negative factors) turns the surface inside out.
    if (factors.x * factors.y * factors.z < 0)
        for (auto& t : out.triangles) std::swap(t[1], t[2]);
    return out;
}

Shape loft(const std::vector<std::vector<Vector3>>& rings, const Vector3& axis) { return sweep(rings, axis, false); }

Shape lathe(const std::vector<Vector2>& profile, int segments, bool loop) {
    std::vector<std::vector<Vector3>> rings;
    for (const Vector2& p : profile) rings.push_back(circle(p.x, p.y, segments));
    return sweep(rings, Vector3::up(), loop);
}

Shape extrude(const std::vector<Vector2>& outline, float thickness, float bevel) {
    std::vector<Vector2> side = outline;  // (z, y)
    // Counter-clockwise about +X means counter-clockwise in the (y, z) plane.
    std::vector<Vector2> yz;
    for (const Vector2& p : side) yz.push_back({p.y, p.x});
    // Swapping the coordinates reversed the winding, so the sign is measured afterwards; callers
    // may give the outline either way round.
    if (signedArea(yz) < 0) std::reverse(yz.begin(), yz.end());
    // Keeps a flat band between the chamfers: thickness 0.1 with bevel 0.08 is cut to 0.045,
    // leaving 0.01.
    const float h = thickness / 2, b = std::min(bevel, h * 0.9f);
    const auto at = [](const std::vector<Vector2>& shape, float x) {
        std::vector<Vector3> ring;
        for (const Vector2& p : shape) ring.push_back({x, p.x, p.y});
        return ring;
    };
    if (b <= 0) return loft({at(yz, -h), at(yz, h)}, Vector3::right());
    const std::vector<Vector2> small = inset(yz, b);
    return loft({at(small, -h), at(yz, -h + b), at(yz, h - b), at(small, h)}, Vector3::right());
}

Shape box(const Vector3& size, float bevel, float taper) {
    // The chamfer leaves every face a flat middle, however small the box or sharp the taper.
    const float b = std::min({bevel, size.x * 0.3f, size.y * 0.3f, size.z * 0.3f * std::min(taper, 1.0f),
                              size.x * 0.3f * std::min(taper, 1.0f)});
    const auto ring = [&](float y, float scale, float in) {
        const float hx = size.x / 2 * scale - in, hz = size.z / 2 * scale - in;
        // The flat faces keep a smaller cut, so every ring has the same eight corners.
        const float c = std::min(std::max(b - in, 0.4f * b), 0.8f * std::min(hx, hz));
        std::vector<Vector3> r;
        const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& k : corners) {
            // Each corner cut by the chamfer: two points, one on each edge, in the order the outline meets them.
            const float x = k[0] * hx, z = k[1] * hz;
            if (c <= 0) {
                r.push_back({x, y, z});
                continue;
            }
            // At (+x, +z) the outline arrives with z rising, so the point cut back in z comes
            // first; at (-x, +z) it arrives along x and the order flips.
            const bool zFirst = k[0] * k[1] > 0;
            const Vector3 alongX{x - k[0] * c, y, z}, alongZ{x, y, z - k[1] * c};
            r.push_back(zFirst ? alongZ : alongX);
            r.push_back(zFirst ? alongX : alongZ);
        }
        return r;
    };
    const float h = size.y / 2;
    if (b <= 0) return loft({ring(-h, 1, 0), ring(h, taper, 0)}, Vector3::up());
    // Widths where the chamfers end, read off the straight taper: height 1, b 0.1 and taper 0.5
    // give 0.95 and 0.55.
    const float lowScale = 1 + (taper - 1) * (b / size.y), highScale = 1 + (taper - 1) * (1 - b / size.y);
    return loft({ring(-h, 1, b), ring(-h + b, lowScale, 0), ring(h - b, highScale, 0), ring(h, taper, b)},
                Vector3::up());
}

Shape cylinder(float radius, float height, int segments, float bevel) {
    const float h = height / 2, b = std::min({bevel, radius * 0.5f, h * 0.9f});
    if (b <= 0) return lathe({{radius, -h}, {radius, h}}, segments);
    return lathe({{radius - b, -h}, {radius, -h + b}, {radius, h - b}, {radius - b, h}}, segments);
}

Shape tube(float outer, float inner, float height, int segments) {
    const float h = height / 2;
    // Up the outer wall and back down the inner one, so each faces away from the material. An
    // inner radius of 0 gives a solid cylinder, as the join between two tips drops out.
    return lathe({{inner, -h}, {outer, -h}, {outer, h}, {inner, h}}, segments, true);
}

Shape ellipsoid(const Vector3& radii, int segments, int rings) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / rings;
        // The poles are set to exactly 0 because the cosine of a rounded half pi need not be, and
        // a tiny ring would replace the tip. With 3 rings the radii run 0, 0.87, 0.87, 0.
        profile.push_back({i == 0 || i == rings ? 0.0f : std::cos(a), std::sin(a)});
    }
    return lathe(profile, segments).scaled(radii);
}

Shape limb(float top, float bottom, float length, float depth, int segments) {
    // Quarter-round shoulders at both ends: a joint reads as round from any side. The taper
    // between them is straight: one band.
    const float rt = top, rb = bottom;
    // The rounding lies beyond the given length, by 0.6 of each radius: top 0.06, bottom 0.05 and
    // length 0.3 span from 0.036 down to -0.33.
    std::vector<Vector2> profile = {{0, -length - rb * 0.6f},
                                    {rb * 0.7f, -length - rb * 0.45f},
                                    {rb, -length},
                                    {rt, 0},
                                    {rt * 0.7f, rt * 0.45f},
                                    {0, rt * 0.6f}};
    return lathe(profile, segments).scaled({1, 1, depth});
}

Quaternion alongZ() { return Quaternion::euler(90, 0, 0); }
Quaternion alongX() { return Quaternion::euler(0, 0, -90); }

}  // namespace mdl
