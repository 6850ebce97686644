#pragma once
#include "engine/math/vector2.h"

namespace engine {

// An axis-aligned rectangle. In canvas units the origin is the canvas's bottom
// left and y grows upwards; in screen pixels the origin is the window's top left
// and y grows downwards. Either way (x, y) is the corner with the smaller values.
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect fromMinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace engine
