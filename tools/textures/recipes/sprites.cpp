// Effect sprites on transparent backgrounds: bullet hole, muzzle flash, smoke, spark, blood.
#include <cmath>

#include "tools/textures/gen/noise.h"
#include "tools/textures/gen/patterns.h"
#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

constexpr double kTau = 6.283185307179586;

// Distance from the centre in pixels and direction as 0..1 round the circle.
struct Polar {
    double r;
    double turn;
};

// atan2 gives -pi to pi, so turn is 0.5 to the right, 0.75 straight down, and jumps between 0 and
// 1 along the left side; noise read along turn has to wrap there.
Polar polarAt(double u, double v, int size) {
    const double x = (u - 0.5) * size, y = (v - 0.5) * size;
    return {std::hypot(x, y), std::atan2(y, x) / kTau + 0.5};
}

// A ragged outline: a radius that wanders with the direction and closes on itself.
double raggedRadius(double turn, double radius, double roughness, int lumps, std::uint32_t seed) {
    return radius * (1 + roughness * fbm2(turn, 0.0, lumps, 1, 3, seed));
}

}  // namespace

Image bulletHole(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const Polar p = polarAt(u, v, size);
        // At size 100 the hole is about 8 pixels in radius and the lip reaches about 4 pixels
        // beyond it, each varied by noise with its own lump count.
        const double hole = raggedRadius(p.turn, size * 0.08, 0.25, 9, 141);
        const double lip = hole + size * 0.06 * (0.7 + 0.3 * fbm2(p.turn, 0.0, 13, 1, 2, 142));
        // Cracks running outwards from the hole.
        double crack = 0;
        for (int i = 0; i < 6; ++i) {
            // Each crack has a sixth of the circle, 60 degrees, and is shifted by up to 36 of
            // them, so neighbours stay at least 24 degrees apart.
            const double turn = (i + hash01(i, 0, 143) * 0.6) / 6 * kTau;
            const double reach = size * (0.2 + 0.2 * hash01(i, 1, 143));
            const double x = (u - 0.5) * size, y = (v - 0.5) * size;
            const double d = segmentDistance(x, y, 0, 0, std::cos(turn) * reach, std::sin(turn) * reach);
            crack = std::max(crack, coverage(d - 1.0) * (1 - p.r / reach));
        }
        // The max comes before the square: past 0.4 of the size the term is negative, and squaring
        // it would bring the scorch back towards the corners.
        const double scorch = std::pow(std::max(0.0, 1 - p.r / (size * 0.4)), 2) * (0.7 + 0.3 * fbm(u, v, 8, 3, 144));
        if (p.r < hole) return rgb(0x080706);
        if (p.r < lip) return mix(rgb(0x2a2622), rgb(0x5a5248), (p.r - hole) / (lip - hole));
        return withAlpha(rgb(0x1a1714), std::max(scorch * 0.75, crack * 0.9));
    });
    return img;
}

// The cosine makes three cycles round the circle and its absolute value turns them into six peaks,
// which the fourth power narrows.
Image muzzleFlash(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const Polar p = polarAt(u, v, size);
        const double r = p.r / (size * 0.5);
        // A hot core and six uneven flame tongues.
        const double petals = std::pow(std::abs(std::cos(3 * kTau * p.turn + 0.3 * fbm2(p.turn, 0, 6, 1, 2, 151))), 4);
        const double reach = 0.55 + 0.4 * fbm2(p.turn, 0.0, 12, 1, 2, 152);
        double heat = std::exp(-std::pow(r / 0.2, 2)) + petals * std::exp(-std::pow(r / reach, 2) * 2.5) * 0.9;
        heat *= 0.8 + 0.35 * fbm(u, v, 6, 3, 153);
        // Core and tongues can add up to more than 1 near the centre, while the colour ramp needs
        // 0 to 1. Both of its branches give the same yellow at 0.6, and 0.8 lies halfway from
        // there to the near-white.
        heat = std::clamp(heat, 0.0, 1.0);
        const Color c = heat > 0.6 ? mix(rgb(0xffd060), rgb(0xfffbe8), (heat - 0.6) / 0.4)
                                   : mix(rgb(0xd04010), rgb(0xffd060), heat / 0.6);
        return withAlpha(c, smoothstep(0.02, 0.5, heat));
    });
    return img;
}

Image smokePuff(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const Polar p = polarAt(u, v, size);
        const double r = p.r / (size * 0.5);
        const double billow = fbm(u, v, 4, 5, 161);
        // With billow 0 the puff is solid out to r 0.28 and gone at 0.75. The clamp also keeps the
        // base of the power 1.5 below from going negative, which would give NaN.
        const double density = std::clamp((1 - r / (0.75 + 0.2 * billow)) * 1.6, 0.0, 1.0);
        // Lit from above: the top of the puff is paler.
        const Color c = shade(rgb(0xa8a8a6), 0.8 + 0.25 * (1 - v) + 0.15 * billow);
        return withAlpha(c, std::pow(density, 1.5) * (0.65 + 0.35 * billow));
    });
    return img;
}

Image spark(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const double x = (u - 0.5) * 2, y = (v - 0.5) * 2;
        const double core = std::exp(-(x * x + y * y) / 0.004);
        const double glow = std::exp(-(x * x + y * y) / 0.06);
        const double streak = std::exp(-x * x / 0.12 - y * y / 0.0015) + 0.5 * std::exp(-y * y / 0.08 - x * x / 0.0015);
        const double heat = std::clamp(core + 0.5 * glow + 0.7 * streak, 0.0, 1.0);
        // The glow feeds the alpha but not the colour, so the halo stays orange while core and
        // streaks turn pale.
        return withAlpha(mix(rgb(0xff9a30), rgb(0xfffbe0), std::clamp(core + streak * 0.5, 0.0, 1.0)), heat);
    });
    return img;
}

Image bloodSplat(int size) {
    struct Drop {
        double x, y, radius, turn;
    };
    std::vector<Drop> drops;
    for (int i = 0; i < 16; ++i) {
        const double turn = hash01(i, 0, 171) * kTau, dist = size * (0.22 + 0.22 * hash01(i, 1, 171));
        drops.push_back(
            {std::cos(turn) * dist, std::sin(turn) * dist, size * (0.01 + 0.025 * hash01(i, 2, 171)), turn});
    }
    Image img(size, size);
    img.fill([size, &drops](double u, double v) {
        const Polar p = polarAt(u, v, size);
        const double x = (u - 0.5) * size, y = (v - 0.5) * size;
        const double edge = raggedRadius(p.turn, size * 0.2, 0.45, 7, 172);
        double d = p.r - edge;
        // Flung drops are stretched along the way they flew.
        for (const Drop& drop : drops) {
            const double dx = x - drop.x, dy = y - drop.y;
            const double along = dx * std::cos(drop.turn) + dy * std::sin(drop.turn);
            const double side = -dx * std::sin(drop.turn) + dy * std::cos(drop.turn);
            // Dividing the distance along the flight by 1.8 makes a drop of radius 2 reach 3.6
            // pixels that way and 2 sideways. The minimum joins drops and pool into one shape,
            // negative inside.
            d = std::min(d, std::hypot(along / 1.8, side) - drop.radius);
        }
        // Pooled blood is darker at its thick centre and brighter where it thins at the rim.
        const Color c = mix(rgb(0x5a0606), rgb(0x9a1410), smoothstep(-size * 0.12, 0.0, d));
        return withAlpha(shade(c, 0.9 + 0.15 * fbm(u, v, 8, 3, 173)), coverage(d) * 0.95);
    });
    return img;
}

}  // namespace tex
