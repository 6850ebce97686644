#pragma once
// A shape made drawable: normals smooth across gentle bends and split at hard edges,
// texture coordinates projected into one atlas cell, triangles in the engine's winding.
#include "tools/models/geom/shape.h"
#include "tools/models/model_doc.h"

namespace mdl {

// Faces meeting at more than this angle get separate normals (a crease): ten sides to a
// round part shade round.
constexpr float kHardEdgeDegrees = 38.0f;
// One atlas cell spans at least this many metres of surface, so small parts show its grain at the same scale.
constexpr float kCellMetres = 0.35f;

void appendSurface(const Shape& shape, int atlasCell, float hardEdgeDegrees, DocPrimitive& into);

}  // namespace mdl
