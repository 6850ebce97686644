#include "engine/content/content_root.h"

#include <vector>

#include "engine/core/asset.h"

namespace engine {
namespace {

// "content/" has an empty filename, and its parent_path is "content" itself. Without this step,
// root.parent_path() / "assets" would land inside the content folder instead of beside it.
std::filesystem::path withoutTrailingSlash(std::filesystem::path p) {
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
    return p;
}

// Sounds and textures the build generates live in the build folder, searched after the tree's own.
void pointAssetStoreAt(const std::filesystem::path& root) {
    AssetStore::setRoots({root.parent_path() / "assets", root, FPS_GENERATED_ASSETS_DIR});
}

std::filesystem::path& storedRoot() {
    // Runs once, on first use, so the asset store gets its default folders as soon as anyone asks
    // for the root.
    static std::filesystem::path root = [] {
        std::filesystem::path initial = withoutTrailingSlash(FPS_CONTENT_DIR);
        pointAssetStoreAt(initial);
        return initial;
    }();
    return root;
}

// The asset store knows its folders from the start, before anything asks for the root.
[[maybe_unused]] const bool assetRootsSet = (storedRoot(), true);

}  // namespace

void setContentRoot(std::filesystem::path root) {
    std::filesystem::path& stored = storedRoot();
    stored = withoutTrailingSlash(std::move(root));
    pointAssetStoreAt(stored);
}

const std::filesystem::path& contentRoot() { return storedRoot(); }

std::filesystem::path sceneFile(std::string_view sceneName) {
    return contentRoot() / "scenes" / (std::string(sceneName) + ".json");
}

std::filesystem::path templateFile(std::string_view templatePath) {
    return contentRoot() / "resources" / (std::string(templatePath) + ".json");
}

std::string contentLabel(const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_normal().lexically_relative(contentRoot().parent_path());
    // A file outside the content root's parent folder has no useful relative form and keeps its
    // full path.
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.generic_string();
}

}  // namespace engine
