// The weapons family's swatches: metals, polymers, woods, and the bits of colour.
#include "tools/models/recipes/recipes.h"

namespace mdl {

// Pairs each swatch name with a hex colour and a surface pattern, and hands the finished table out
// by const reference. The table is a function-local static, so it is built on the first call and
// later calls return the same object.
const Atlas& weaponAtlas() {
    // Patterns are shared between rows: wood and dark_wood are both WoodGrain and differ only in
    // colour.
    static const Atlas atlas({{"gunmetal", 0x3a3d42, Pattern::Brushed},
                              {"polymer", 0x262729, Pattern::Grain},
                              {"wood", 0x7a4624, Pattern::WoodGrain},
                              {"tan", 0x9c8662, Pattern::Grain},
                              {"olive", 0x4a5131, Pattern::Grain},
                              {"steel", 0x9ea3a8, Pattern::Brushed},
                              {"brass", 0xb48c3a, Pattern::Brushed},
                              {"lens", 0x1c3450, Pattern::Grain},
                              {"string", 0xe6dfca, Pattern::Grain},
                              {"fletching", 0xc23a2a, Pattern::Grain},
                              {"rubber", 0x141414, Pattern::Knurl},
                              {"sight_dot", 0xf07818, Pattern::Grain},
                              {"dark_wood", 0x4a2c18, Pattern::WoodGrain},
                              {"green_polymer", 0x3d4a3a, Pattern::Grain}});
    return atlas;
}

}  // namespace mdl
