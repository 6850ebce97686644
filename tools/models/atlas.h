#pragma once
// A model family's texture atlas: a 4 x 4 grid of swatches (painted metal, polymer,
// wood grain, camouflage, skin...), so every part of every model in the family
// samples one texture and shares one material per finish.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "tools/models/model_doc.h"

namespace mdl {

enum class Pattern { Grain, Brushed, WoodGrain, Woodland, Desert, Knurl };

struct Swatch {
    std::string name;
    int colour;  // 0xRRGGBB
    Pattern pattern = Pattern::Grain;
};

class Atlas {
public:
    static constexpr int kGrid = 4;
    static constexpr int kCellPixels = 64;

    explicit Atlas(std::vector<Swatch> swatches);  // at most kGrid * kGrid
    // The swatch's cell; throws std::out_of_range for a name the family lacks.
    int cell(const std::string& swatch) const;
    // A texture coordinate inside a cell (engine convention, v up); s and t in -0.5..0.5 span the cell.
    static engine::Vector2 uv(int cell, float s, float t);
    DocImage paint() const;

private:
    std::vector<Swatch> swatches_;
};

}  // namespace mdl
