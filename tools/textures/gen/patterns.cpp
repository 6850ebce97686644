/*
 * Turns texture coordinates into layout facts: which brick or board a point is in, and how far it
 * lies from a joint, rivet or line. Distances for tiled layouts are scaled to pixels, so joints
 * can be given pixel widths.
 */
#include "tools/textures/gen/patterns.h"

#include <algorithm>
#include <cmath>

#include "tools/textures/gen/noise.h"

namespace tex {

BrickCell brickAt(double u, double v, int columns, int rows, int size) {
    const double y = v * rows;
    const int row = static_cast<int>(std::floor(y));
    // Odd rows shift by half a brick. With 8 columns, u = 0.97 in row 1 gives x = 8.26, so column
    // 8 wraps to 0 and both halves of the split brick share one identity.
    const double x = u * columns + (row % 2 ? 0.5 : 0.0);
    const int column = static_cast<int>(std::floor(x));
    const double du = x - column, dv = y - row;
    const double brickW = static_cast<double>(size) / columns, brickH = static_cast<double>(size) / rows;
    const double edge = std::min({du * brickW, (1 - du) * brickW, dv * brickH, (1 - dv) * brickH});
    return {((column % columns) + columns) % columns, row, edge, du, dv};
}

PlankCell plankAt(double u, double v, int count, int size, std::uint32_t seed) {
    const double x = u * count;
    const int board = static_cast<int>(std::floor(x));
    const double across = x - board;
    const double cut = hash01(board, 0, seed);
    const double along = v - cut;
    // With the cut at 0.3, v = 0.1 gives -0.2, which wraps to 0.8: piece 1, 0.2 of a tile from the
    // nearest cut.
    const double wrappedAlong = along - std::floor(along);
    const double boardW = static_cast<double>(size) / count;
    // Two pieces per board, cut half a tile apart, so the cuts repeat with the tile.
    const double toCut = std::min({wrappedAlong, std::abs(wrappedAlong - 0.5), 1 - wrappedAlong}) * size;
    const double seam = std::min({across * boardW, (1 - across) * boardW, toCut});
    return {board, wrappedAlong < 0.5 ? 0 : 1, seam, across};
}

double rivetDistance(double u, double v, int size, int spacing) {
    const double x = u * size, y = v * size;
    // The size must be a multiple of the spacing for the grid to tile.
    const double cx = (std::floor(x / spacing) + 0.5) * spacing, cy = (std::floor(y / spacing) + 0.5) * spacing;
    return std::hypot(x - cx, y - cy);
}

double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // Clamping the projection makes points beyond an end measure to that end. The two ends must
    // differ, or this divides by zero.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A one-pixel ramp centred on the outline: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
double coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

}  // namespace tex
