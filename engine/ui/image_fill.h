#pragma once
#include <array>
#include <span>

#include "engine/core/field.h"
#include "engine/math/vector2.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr EnumEntry entries[] = {{"Simple", 0}, {"Filled", 1}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr EnumEntry entries[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};

// The part of a unit square a filled image covers, as a triangle fan (first
// point first). Fill origins: horizontal 0 left, 1 right; vertical 0 bottom,
// 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
struct FillShape {
    std::array<Vector2, 8> points;
    int count = 0;
    std::span<const Vector2> fan() const { return {points.data(), static_cast<std::size_t>(count)}; }
};

FillShape fillShape(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
