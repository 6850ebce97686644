#pragma once
// What a recipe's detail setting changes: small parts are built in full only, chamfers go
// from afar, and round parts take fewer sides there and shade round across the wider bends
// between them.
#include "tools/models/geom/surface.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

struct Fineness {
    bool full;
    explicit Fineness(Detail detail) : full(detail == Detail::Full) {}
    int sides(int near, int far) const { return full ? near : far; }
    float bevel(float near) const { return full ? near : 0.0f; }
    float hardEdgeDegrees() const { return full ? kHardEdgeDegrees : 61.0f; }  // six sides turn 60 degrees
};

}  // namespace mdl
