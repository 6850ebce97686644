/*
 * Turns a list of named swatches into one square RGBA image and gives parts their texture
 * coordinates in it. A swatch's index in the list is its cell, counted row by row from the top
 * left; the name lookup yields that index, and both the coordinate mapping and the painting turn
 * it into a column and a row. Those two must keep the same layout, including the flip between
 * pixel rows stored from the top and v running upwards.
 */
#include "tools/models/atlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/textures/gen/noise.h"
#include "tools/textures/recipes/recipes.h"

namespace mdl {
namespace {

// A border of each cell that texture coordinates never reach, so filtering at a
// part's edge does not pick up the neighbouring swatch.
constexpr float kMargin = 0.12f;

tex::Color swatchPixel(const Swatch& s, double u, double v, std::uint32_t seed) {
    const tex::Color base = tex::rgb(s.colour);
    switch (s.pattern) {
        case Pattern::Grain:
            return tex::shade(base, 1.0 + 0.10 * tex::fbm(u, v, 4, 4, seed) + 0.05 * tex::fbm(u, v, 32, 2, seed + 1));
        case Pattern::Brushed:
            return tex::shade(base,
                              1.0 + 0.12 * tex::fbm2(u, v, 2, 24, 4, seed) + 0.06 * tex::fbm(u, v, 8, 2, seed + 2));
        case Pattern::WoodGrain: {
            // The sine runs through fourteen turns as v crosses the cell, giving fourteen bands;
            // the noise added to the phase bends them so they look grown rather than ruled.
            const double ring = std::sin((v * 14 + 2.5 * tex::fbm2(u, v, 2, 6, 3, seed)) * 6.2831853);
            return tex::mix(tex::shade(base, 0.72), tex::shade(base, 1.12), 0.5 + 0.5 * ring);
        }
        case Pattern::Knurl: {
            const double a = std::sin((u + v) * 6.2831853 * 10), b = std::sin((u - v) * 6.2831853 * 10);
            return tex::shade(base, 0.85 + 0.15 * std::max(a, b));
        }
        // paint() copies camouflage cells from a recipe image and does not call this for them, so
        // these cases only complete the switch and fall through to the flat colour.
        case Pattern::Woodland:
        case Pattern::Desert:
            break;
    }
    return base;
}

}  // namespace

Atlas::Atlas(std::vector<Swatch> swatches) : swatches_(std::move(swatches)) {
    // Cell 16 would start a fifth row, which puts uv() below 0 and paint() past the end of its
    // image.
    if (swatches_.size() > static_cast<std::size_t>(kGrid * kGrid)) throw std::length_error("too many swatches");
}

int Atlas::cell(const std::string& swatch) const {
    for (std::size_t i = 0; i < swatches_.size(); ++i)
        if (swatches_[i].name == swatch) return static_cast<int>(i);
    throw std::out_of_range("no swatch named " + swatch);
}

engine::Vector2 Atlas::uv(int cell, float s, float t) {
    const float room = 0.5f - kMargin;
    // With a margin of 0.12 the offset stops at 0.38. For cell 5 (column 1, row 1), s = t = 0.5
    // gives u = 1.88 / 4 = 0.47 and v = 1 - 1.12 / 4 = 0.72, short of the cell's corner at 0.5,
    // 0.75.
    s = std::clamp(s, -room, room), t = std::clamp(t, -room, room);
    const float col = static_cast<float>(cell % kGrid), rowFromTop = static_cast<float>(cell / kGrid);
    return {(col + 0.5f + s) / kGrid, 1.0f - (rowFromTop + 0.5f - t) / kGrid};
}

DocImage Atlas::paint() const {
    const int size = kGrid * kCellPixels;
    // Filled with 255 because the loop below writes only red, green and blue: alpha stays opaque,
    // and cells without a swatch stay white.
    DocImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    for (std::size_t k = 0; k < swatches_.size(); ++k) {
        const Swatch& s = swatches_[k];
        const bool camouflage = s.pattern == Pattern::Woodland || s.pattern == Pattern::Desert;
        // The texture set's own camouflage recipe, at the cell's size: soldiers wear the same cloth as the world's
        // textures show.
        const tex::Image camo = camouflage ? tex::camouflage(s.pattern == Pattern::Woodland ? tex::Camouflage::Woodland
                                                                                            : tex::Camouflage::Desert,
                                                             kCellPixels)
                                           : tex::Image(1, 1);
        const int x0 = static_cast<int>(k % kGrid) * kCellPixels, y0 = static_cast<int>(k / kGrid) * kCellPixels;
        for (int y = 0; y < kCellPixels; ++y)
            for (int x = 0; x < kCellPixels; ++x) {
                const double u = (x + 0.5) / kCellPixels, v = (y + 0.5) / kCellPixels;
                // The cell number goes into the seed, so two swatches with the same pattern get
                // different noise.
                const tex::Color c =
                    camouflage ? camo.at(x, y) : swatchPixel(s, u, v, 17 + static_cast<std::uint32_t>(k));
                std::uint8_t* p = &image.rgba[((static_cast<std::size_t>(y0 + y)) * size + x0 + x) * 4];
                p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
                p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
                p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            }
    }
    return image;
}

}  // namespace mdl
