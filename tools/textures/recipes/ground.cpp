// Natural ground: grass, dirt, sand.
#include <algorithm>
#include <cmath>

#include "tools/textures/gen/noise.h"
#include "tools/textures/gen/patterns.h"
#include "tools/textures/gen/relief.h"
#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

// Small stones scattered through soil: a domed height and a colour per stone, or nothing.
struct Pebble {
    double height = 0;  // 0 where there is no stone
    Color color;
};

Pebble pebbleAt(double u, double v, int cells, double radius, double share, std::uint32_t seed) {
    const Cells c = cellular(u, v, cells, seed);
    if ((c.id % 1000) / 1000.0 > share) return {};
    // Sizes vary, and a little noise on the distance makes the outlines irregular.
    const double r = radius * (0.4 + 0.6 * ((c.id >> 10) % 100) / 100.0);
    const double d = c.f1 + 0.06 * fbm(u, v, 64, 2, seed + 1);
    if (d > r) return {};
    const double dome = std::sqrt(1 - (d / r) * (d / r));
    const double tone = 0.7 + 0.4 * ((c.id >> 17) % 100) / 100.0;
    return {dome, shade(mix(rgb(0x6e5a44), rgb(0x8a8278), ((c.id >> 24) % 100) / 100.0), tone)};
}

// Blades seen from above: short strokes in all directions, a few rooted in each small cell, dark at the root and
// pale at the tip. Returns 0 (bare) .. 1 (a blade tip).
double bladesAt(double u, double v, int size) {
    constexpr int kCells = 48, kPerCell = 4;
    const double cell = static_cast<double>(size) / kCells;
    const double x = u * size, y = v * size;
    const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
    double best = 0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int wx = ((cx + i) % kCells + kCells) % kCells, wy = ((cy + j) % kCells + kCells) % kCells;
            for (int k = 0; k < kPerCell; ++k) {
                const std::uint32_t seed = 200 + 7 * k;
                const double rx = (cx + i + hash01(wx, wy, seed)) * cell,
                             ry = (cy + j + hash01(wx, wy, seed + 1)) * cell;
                const double angle = hash01(wx, wy, seed + 2) * 6.283185307179586;
                const double length = cell * (0.8 + 1.0 * hash01(wx, wy, seed + 3));
                const double tx = rx + std::cos(angle) * length, ty = ry + std::sin(angle) * length;
                const double d = segmentDistance(x, y, rx, ry, tx, ty);
                if (d > 1.6) continue;
                const double along =
                    std::clamp(((x - rx) * (tx - rx) + (y - ry) * (ty - ry)) / (length * length), 0.0, 1.0);
                best = std::max(best, coverage(d - 0.9) * (0.35 + 0.65 * along));
            }
        }
    }
    return best;
}

}  // namespace

Image groundGrass(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const double patches = fbm(u, v, 4, 4, 11);
        Color c = mix(rgb(0x355d22), rgb(0x6a8c34), 0.5 + 0.5 * patches);
        c = mix(c, rgb(0x8d8a48), smoothstep(0.35, 0.8, fbm(u, v, 3, 3, 13)) * 0.7);
        const double blades = bladesAt(u, v, size);
        // Under the blades: dark shadowed growth, with soil showing through in the thin patches.
        Color under = shade(c, 0.55 + 0.15 * fbm(u, v, 96, 2, 21));
        under = mix(under, rgb(0x4a3a26), smoothstep(0.45, 0.8, fbm(u, v, 6, 4, 14)) * 0.7);
        return mix(under, shade(c, 1.25), blades);
    });
    return img;
}

Image groundDirt(int size) {
    Image img(size, size);
    img.fill([](double u, double v) {
        Color c = mix(rgb(0x4a3524), rgb(0x7a5c3e), 0.5 + 0.5 * fbm(u, v, 5, 5, 31));
        c = shade(c, 0.85 + 0.3 * fbm(u, v, 64, 2, 32));
        // Dry cracks along the borders of large cells, only where the soil is dry.
        const Cells crack = cellular(u, v, 7, 33);
        const double dry = smoothstep(0.0, 0.5, fbm(u, v, 3, 3, 34));
        c = shade(c, 1 - 0.45 * dry * smoothstep(0.05, 0.0, crack.f2 - crack.f1));
        const Pebble p = pebbleAt(u, v, 28, 0.35, 0.2, 35);
        if (p.height > 0) c = mix(c, p.color, smoothstep(0.0, 0.3, p.height));
        return c;
    });
    applyRelief(img, [](double u, double v) {
        return 3 * fbm(u, v, 12, 4, 36) + 2 * pebbleAt(u, v, 28, 0.35, 0.2, 35).height;
    });
    return img;
}

Image sand(int size) {
    Image img(size, size);
    img.fill([](double u, double v) {
        Color c = mix(rgb(0xc9ad7a), rgb(0xe2cc98), 0.5 + 0.5 * fbm(u, v, 4, 4, 41));
        const int px = static_cast<int>(u * 4096), py = static_cast<int>(v * 4096);
        return shade(c, 0.9 + 0.2 * hash01(px, py, 42));
    });
    // Wind ripples: parallel crests bent by slow noise.
    applyRelief(img, [](double u, double v) {
        const double phase = 9 * v + 0.8 * fbm(u, v, 3, 3, 43);
        return 2.5 * std::sin(2 * 3.14159265358979 * phase) + fbm(u, v, 32, 2, 44);
    });
    return img;
}

}  // namespace tex
