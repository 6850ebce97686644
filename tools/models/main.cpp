// Writes the game's model set, or checks a written one.
//   generate_models --out DIR [--expect NAME...]   (the build declares NAMEs as its outputs)
//   generate_models --check DIR
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/declared_names.h"
#include "tools/models/catalogue.h"
#include "tools/models/check.h"
#include "tools/models/gltf_writer.h"

namespace {

int generate(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : mdl::catalogue()) {
        const auto file = folder / (entry.name + ".glb");
        if (!mdl::writeGlb(entry.make(), file)) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--check") return mdl::checkModels(args[1], std::cout) == 0 ? 0 : 1;
    if (args.size() >= 2 && args[0] == "--out") {
        if (args.size() > 2 &&
            (args[2] != "--expect" || !tools::matchesCatalogue({args.begin() + 3, args.end()}, mdl::catalogue())))
            return 1;
        return generate(args[1]);
    }
    std::cerr << "usage: generate_models --out DIR [--expect NAME...] | --check DIR\n";
    return 2;
}
