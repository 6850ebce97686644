/*
 * Produces repeatable noise from integer hashes, with no stored random state, so threads can
 * sample it in any order. Lattice coordinates are wrapped before hashing, which makes opposite
 * edges of the tile share the same values. Gradient noise blends four hashed corners, the fbm
 * functions stack octaves of it, and the cellular search measures distances to hashed points.
 */
#include "tools/textures/gen/noise.h"

#include <cmath>

namespace tex {

namespace {

std::uint32_t hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 with period 4
// gives -1, then 3.
int wrap(int i, int period) { return ((i % period) + period) % period; }

double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Sixteen evenly spread unit gradients: a table lookup instead of a sine and cosine per corner.
struct Gradients {
    double x[16], y[16];
    Gradients() {
        for (int i = 0; i < 16; ++i)
            x[i] = std::cos(i * 6.283185307179586 / 16), y[i] = std::sin(i * 6.283185307179586 / 16);
    }
};
// Filled during static initialisation and read-only afterwards, so painting threads share it
// without a lock. Don't sample noise from another file's static initialisers.
const Gradients kGradients;

double corner(int x, int y, int pu, int pv, std::uint32_t seed, double dx, double dy) {
    // The top four bits give 0..15, matching the table's sixteen entries; change both together.
    const std::uint32_t i = hash(wrap(x, pu), wrap(y, pv), seed) >> 28;
    return kGradients.x[i] * dx + kGradients.y[i] * dy;
}

}  // namespace

double hash01(int x, int y, std::uint32_t seed) { return hash(x, y, seed) / 4294967296.0; }

double gradientNoise(double u, double v, int periodU, int periodV, std::uint32_t seed) {
    // With period 4, u = 0.95 gives x = 3.8: the left corner is 3 and the right one, 4, wraps to
    // 0, the corner used at u = 0.
    const double x = u * periodU, y = v * periodV;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double n00 = corner(x0, y0, periodU, periodV, seed, fx, fy);
    const double n10 = corner(x0 + 1, y0, periodU, periodV, seed, fx - 1, fy);
    const double n01 = corner(x0, y0 + 1, periodU, periodV, seed, fx, fy - 1);
    const double n11 = corner(x0 + 1, y0 + 1, periodU, periodV, seed, fx - 1, fy - 1);
    const double sx = fade(fx), sy = fade(fy);
    const double top = n00 + (n10 - n00) * sx, bottom = n01 + (n11 - n01) * sx;
    // Unit gradients in two dimensions peak near 0.707, so 1.41 stretches the result to about
    // -1..1.
    return 1.41 * (top + (bottom - top) * sy);
}

double fbm2(double u, double v, int periodU, int periodV, int octaves, std::uint32_t seed, double gain) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Doubling whole-number periods keeps every octave tileable, and the seed offset stops
        // octaves from repeating one another's pattern.
        sum += amplitude * gradientNoise(u, v, periodU << i, periodV << i, seed + 1013u * i);
        norm += amplitude;
        amplitude *= gain;
    }
    return sum / norm * 1.6;
}

double fbm(double u, double v, int period, int octaves, std::uint32_t seed, double gain) {
    return fbm2(u, v, period, period, octaves, seed, gain);
}

Cells cellular(double u, double v, int cells, std::uint32_t seed) {
    const double x = u * cells, y = v * cells;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cells out{1e9, 1e9, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int nx = cx + i, ny = cy + j;
            // The hash uses the wrapped cell but the position uses the unwrapped one, so a point
            // across the edge keeps its true distance.
            const int wx = wrap(nx, cells), wy = wrap(ny, cells);
            const double px = nx + hash01(wx, wy, seed), py = ny + hash01(wx, wy, seed + 7u);
            const double d = std::hypot(px - x, py - y);
            if (d < out.f1) {
                // The old nearest point becomes the second nearest before it is replaced.
                out.f2 = out.f1;
                out.f1 = d;
                out.id = hash(wx, wy, seed + 13u);
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    }
    return out;
}

}  // namespace tex
