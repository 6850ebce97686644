// Writes the game's texture set, or checks a written one (see tools/generator_main.h).
#include <iostream>

#include "tools/generator_main.h"
#include "tools/textures/catalogue.h"
#include "tools/textures/check.h"
#include "tools/textures/gen/png.h"

int main(int argc, char** argv) {
    return tools::runGenerator(
        "generate_textures", argc, argv, tex::catalogue(), ".png",
        [](const auto& entry, const std::filesystem::path& file) {
            return tex::writePng(file, entry.make(), entry.alpha);
        },
        [](const std::filesystem::path& folder) { return tex::checkTextures(folder, std::cout) == 0; });
}
