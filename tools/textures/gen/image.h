#pragma once
// A floating-point RGBA picture and the colour arithmetic the recipes use.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/textures/gen/parallel.h"

namespace tex {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Color rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}
inline Color mix(const Color& a, const Color& b, double t) {
    const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
// Brightens (>1) or darkens (<1) the colour, alpha unchanged.
inline Color shade(const Color& c, double k) {
    const float f = static_cast<float>(k);
    return {c.r * f, c.g * f, c.b * f, c.a};
}
inline Color withAlpha(Color c, double a) {
    c.a = static_cast<float>(std::clamp(a, 0.0, 1.0));
    return c;
}

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Reads with wrap-around: tiles see their neighbours across the edges.
    const Color& wrapped(int x, int y) const {
        return at(((x % width_) + width_) % width_, ((y % height_) + height_) % height_);
    }
    // Fills every pixel from its centre in 0..1 texture coordinates; `paint` must be safe to call from several
    // threads at once (the recipes are pure functions of u and v).
    void fill(const std::function<Color(double u, double v)>& paint);

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

inline void Image::fill(const std::function<Color(double u, double v)>& paint) {
    forEachRow(height_, [&](int y) {
        for (int x = 0; x < width_; ++x) at(x, y) = paint((x + 0.5) / width_, (y + 0.5) / height_);
    });
}

}  // namespace tex
