// Writes the game's model set, or checks a written one (see tools/generator_main.h).
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/model/low_detail_companion.h"
#include "tools/generator_main.h"
#include "tools/models/catalogue.h"
#include "tools/models/check.h"
#include "tools/models/gltf_writer.h"

namespace {

struct ModelFile {
    std::string name;
    std::function<mdl::ModelDoc()> make;
};

// Every model, and beside each that has one its low-detail companion, named as the game looks for it.
std::vector<ModelFile> modelFiles() {
    std::vector<ModelFile> files;
    for (const mdl::ModelEntry& entry : mdl::catalogue()) {
        files.push_back({entry.name, entry.make});
        if (entry.makeLowDetail)
            files.push_back({engine::lowDetailCompanion(entry.name + ".glb").stem().string(), entry.makeLowDetail});
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runGenerator(
        "generate_models", argc, argv, modelFiles(), ".glb",
        [](const ModelFile& file, const std::filesystem::path& path) { return mdl::writeGlb(file.make(), path); },
        [](const std::filesystem::path& folder) { return mdl::checkModels(folder, std::cout) == 0; });
}
