/*
 * Registers loaders for animation clips and animator controllers with the asset store. Both go
 * through one adapter that reads the file and passes its text on, so neither parser opens the file
 * it is parsing.
 */
#include "engine/animation/animation_assets.h"

#include "engine/animation/clip_loader.h"
#include "engine/animation/controller_loader.h"
#include "engine/content/content_root.h"
#include "engine/core/asset.h"
#include "engine/core/file_read.h"

namespace engine {
namespace {

template <class Parse>
AssetLoader fromText(Parse parse) {
    // The parser is captured by value because the returned loader is used after fromText has
    // ended.
    return [parse](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        std::string text, problem;
        if (!readTextFile(file, text, problem)) {
            error = contentLabel(file) + " " + problem;
            return nullptr;
        }
        return parse(text, file, error);
    };
}

}  // namespace

bool registerAnimationAssets() {
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool once = [] {
        AssetStore::registerLoader(
            AnimationClip::assetType,
            fromText([](std::string_view text, const std::filesystem::path& file, std::string& error) {
                return parseAnimationClip(text, contentLabel(file), error);
            }),
            kMaxTextFileBytes, ".clip.json");
        AssetStore::registerLoader(AnimatorController::assetType, fromText(&parseAnimatorController),
                                   kMaxTextFileBytes, ".controller.json");
        return true;
    }();
    return once;
}

}  // namespace engine
