#pragma once
// Layout rules for built surfaces and the distance shapes the sprites are drawn from.
#include <cstdint>

namespace tex {

// Running-bond bricks: `columns` bricks across and `rows` courses down the tile (rows even, so it wraps).
struct BrickCell {
    int column, row;  // which brick (wraps with the tile)
    double edge;      // distance to the nearest mortar line in pixels of a `size`-pixel tile; 0 at the joint
    double du, dv;    // position inside the brick, 0..1
};
BrickCell brickAt(double u, double v, int columns, int rows, int size);

// Boards running down the tile, `count` across, each in two pieces cut at a random height.
struct PlankCell {
    int board;
    int piece;      // which of the board's two pieces: they differ in shade and grain
    double seam;    // distance in pixels to the nearest board edge or cut
    double across;  // 0..1 across the board
};
PlankCell plankAt(double u, double v, int count, int size, std::uint32_t seed);

// Distance in pixels to the nearest rivet centre on a grid of `spacing` pixels, offset by half a spacing.
double rivetDistance(double u, double v, int size, int spacing);

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double segmentDistance(double x, double y, double ax, double ay, double bx, double by);

// Anti-aliased coverage of a shape whose signed distance is `d` pixels (inside negative).
double coverage(double d);

}  // namespace tex
