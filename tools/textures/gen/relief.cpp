/*
 * Samples the height field once per pixel, then shades each pixel by the slope between its
 * neighbours. The height function runs on several threads at once, so it must not change shared
 * state.
 */
#include "tools/textures/gen/relief.h"

#include <cmath>
#include <vector>

namespace tex {

void applyRelief(Image& image, const std::function<double(double u, double v)>& height, double strength) {
    const int w = image.width(), h = image.height();
    std::vector<double> heights(static_cast<std::size_t>(w) * h);
    forEachRow(h, [&](int y) {
        for (int x = 0; x < w; ++x) heights[static_cast<std::size_t>(y) * w + x] = height((x + 0.5) / w, (y + 0.5) / h);
    });
    // Wraps neighbours across the edges, so lighting tiles too; it handles one step outside the
    // image.
    const auto at = [&](int x, int y) { return heights[static_cast<std::size_t>((y + h) % h) * w + (x + w) % w]; };
    // Light from up-left and slightly in front; a flat pixel keeps its colour.
    const double lx = -0.5, ly = -0.5, lz = 0.7071;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (at(x + 1, y) - at(x - 1, y)) * 0.5 * strength;
            const double dy = (at(x, y + 1) - at(x, y - 1)) * 0.5 * strength;
            const double len = std::sqrt(dx * dx + dy * dy + 1);
            // Dot product of the surface normal and the light. A rise of 1 to the right gives
            // 0.854, a factor of 1.21; the same fall gives 0.21, which is clamped to 0.35.
            const double lit = (-dx * lx - dy * ly + lz) / len;
            Color& c = image.at(x, y);
            c = shade(c, std::clamp(lit / lz, 0.35, 1.6));
        }
    }
}

}  // namespace tex
