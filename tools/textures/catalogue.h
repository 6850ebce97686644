#pragma once
// Every texture the game ships: name, size, whether it has alpha, how it must wrap, and its recipe.
#include <functional>
#include <string>
#include <vector>

#include "tools/textures/gen/image.h"

namespace tex {

enum class Wrap { Both, Horizontal, None };

struct TextureEntry {
    std::string name;
    int width, height;
    bool alpha;  // sprites fade to fully transparent at their border
    Wrap wrap;
    std::function<Image()> make;
};

const std::vector<TextureEntry>& catalogue();

}  // namespace tex
