/*
 * Loads a model and, when a simpler version sits beside it, adds that as lower levels of detail.
 * The main file is read first, and only its failure makes the load fail. After that, trouble with
 * the companion ends in one warning and the model is still returned.
 */
#include "engine/model/low_detail_companion.h"

#include "engine/core/file_read.h"
#include "engine/log/log.h"
#include "engine/model/gltf_loader.h"
#include "engine/model/model.h"

namespace engine {
namespace {

// Why the companion was not taken in; empty when it was.
std::string takeCompanion(Model& model, const std::filesystem::path& companion) {
    std::string problem;
    const auto simpler = loadGltfModel(companion, problem);
    if (!simpler) return problem;  // it names the file
    if (!model.takeLowDetail(*simpler, problem)) return companion.filename().string() + ": " + problem;
    return {};
}

}  // namespace

std::filesystem::path lowDetailCompanion(const std::filesystem::path& file) {
    std::filesystem::path companion = file;
    // Only the last extension is replaced, so "gun.v2.glb" gives "gun.v2.lod1.glb".
    return companion.replace_extension(".lod1" + file.extension().string());
}

std::shared_ptr<Model> loadModelWithCompanion(const std::filesystem::path& file, std::string& error) {
    auto model = loadGltfModel(file, error);
    if (!model) return nullptr;
    const std::filesystem::path companion = lowDetailCompanion(file);
    const std::string refusal = fileRefusal(companion, kMaxTextFileBytes);
    // Tested before the other refusals so that a model without a companion loads without a
    // warning.
    if (refusal == kFileNotFound) return model;
    const std::string problem =
        refusal.empty() ? takeCompanion(*model, companion) : companion.filename().string() + " " + refusal;
    if (!problem.empty())
        log::warning("model '", file.filename().string(), "' is drawn without its low-detail companion: ", problem);
    return model;
}

}  // namespace engine
