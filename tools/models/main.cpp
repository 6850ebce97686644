// Writes the game's model set, or checks a written one (see tools/generator_main.h).
#include <iostream>

#include "tools/generator_main.h"
#include "tools/models/catalogue.h"
#include "tools/models/check.h"
#include "tools/models/gltf_writer.h"

int main(int argc, char** argv) {
    return tools::runGenerator(
        "generate_models", argc, argv, mdl::catalogue(), ".glb",
        [](const auto& entry, const std::filesystem::path& file) { return mdl::writeGlb(entry.make(), file); },
        [](const std::filesystem::path& folder) { return mdl::checkModels(folder, std::cout) == 0; });
}
