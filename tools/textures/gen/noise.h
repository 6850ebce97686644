#pragma once
// Noise that wraps: every function repeats exactly over 0..1 in u and v, so the textures tile without seams.
#include <cstdint>

namespace tex {

// A hash of lattice coordinates to 0..1: per-cell randomness (brick shades, rivet wear).
double hash01(int x, int y, std::uint32_t seed);

// Gradient noise in about -1..1 with `period` lattice cells across the unit square.
double gradientNoise(double u, double v, int periodU, int periodV, std::uint32_t seed);

// Octaves of gradient noise, each twice as fine and `gain` times as strong; roughly -1..1.
double fbm(double u, double v, int period, int octaves, std::uint32_t seed, double gain = 0.5);
// The same with separate periods across and down: streaks (brushed metal, grass blades, wood grain).
double fbm2(double u, double v, int periodU, int periodV, int octaves, std::uint32_t seed, double gain = 0.5);

// Distances (in cells) to the nearest and second-nearest of one random point per cell, and the nearest's id.
struct Cells {
    double f1;
    double f2;
    std::uint32_t id;
};
Cells cellular(double u, double v, int cells, std::uint32_t seed);

}  // namespace tex
