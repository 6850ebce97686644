/*
 * Reads a scene from a file or from text and builds its objects into a scene the caller already
 * has. Both entry points end in buildIfClean, which either builds the blueprint or logs the
 * errors, and hands the error list back.
 */
#include "engine/content/scene_loader.h"

#include "engine/content/blueprint_reader.h"
#include "engine/content/object_builder.h"
#include "engine/log/log.h"

namespace engine {
namespace {

std::vector<std::string> buildIfClean(Scene& scene, BlueprintRead read) {
    // The whole blueprint has been read by now, so broken content is turned down before the first
    // object exists.
    if (read)
        buildObjects(read.blueprint, scene);
    else
        logContentErrors(read.errors);
    return std::move(read.errors);
}

}  // namespace

std::vector<std::string> buildSceneFile(Scene& scene, const std::filesystem::path& file) {
    return buildIfClean(scene, readBlueprintFile(file, FileShape::Scene));
}

std::vector<std::string> buildSceneText(Scene& scene, std::string_view text, std::string fileLabel) {
    return buildIfClean(scene, readBlueprint(text, std::move(fileLabel), FileShape::Scene));
}

void logContentErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) log::error(e);
}

}  // namespace engine
