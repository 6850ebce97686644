/*
 * Turns a fill amount into the points of a triangle fan inside a unit square with y up. Straight
 * fills give a four-point quad; a radial fill gives the centre, then points along the square's
 * edge. The amount is clamped to 0..1 first, and zero returns an empty shape.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// There is no bounds check: the longest fan is a full radial turn of centre, start, four corners
// and end, seven of the eight slots.
void add(FillShape& s, Vector2 p) { s.points[s.count++] = p; }

void quad(FillShape& s, Vector2 lo, Vector2 hi) {
    add(s, lo);
    add(s, {hi.x, lo.y});
    add(s, hi);
    add(s, {lo.x, hi.y});
}

// Where a ray from the centre at `degrees` leaves the unit square.
Vector2 edgePoint(float degrees) {
    const float a = degrees * mathf::deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    // The larger component meets its side first. At 45 degrees both are about 0.707, so reach is
    // about 0.707 and the point is the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

void radial(FillShape& s, int origin, bool clockwise, float amount) {
    static constexpr float startOf[] = {-90, 0, 90, 180};
    const float start = startOf[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float end = clockwise ? start - sweep : start + sweep;
    add(s, {0.5f, 0.5f});
    add(s, edgePoint(start));
    // The square's corners sit at 45 + 90k degrees; each one passed bends the edge.
    if (clockwise) {
        // Begins at the first corner strictly past the start. From 90 degrees, ceil(0.5) - 1 = 0
        // gives 45; a quarter fill ends at 0, so that is the one corner added.
        for (float c = 45 + 90 * (std::ceil((start - 45) / 90) - 1); c > end; c -= 90) add(s, edgePoint(c));
    } else {
        for (float c = 45 + 90 * (std::floor((start - 45) / 90) + 1); c < end; c += 90) add(s, edgePoint(c));
    }
    add(s, edgePoint(end));
}

}  // namespace

FillShape fillShape(FillMethod method, int origin, bool clockwise, float amount) {
    FillShape s;
    const float a = mathf::clamp01(amount);
    if (a <= 0) return s;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                quad(s, {1 - a, 0}, {1, 1});
            else
                quad(s, {0, 0}, {a, 1});
            break;
        case FillMethod::Vertical:
            if (origin == 1)
                quad(s, {0, 1 - a}, {1, 1});
            else
                quad(s, {0, 0}, {1, a});
            break;
        case FillMethod::Radial360:
            radial(s, origin, clockwise, a);
            break;
    }
    return s;
}

}  // namespace engine
