/*
 * Walks the content root, gathers the regular files whose type AssetStore recognises and loads
 * each one, adding a labelled error for every file that fails to load.
 */
#include "engine/content/asset_files_check.h"

#include <algorithm>

#include "engine/content/content_root.h"
#include "engine/core/asset.h"

namespace engine {

void checkAssetFiles(const std::filesystem::path& root, std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && !AssetStore::typeOfFile(it->path()).empty()) files.push_back(it->path());
    // Directory iteration has no specified order, so sorting keeps the error list the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        if (!AssetStore::load(AssetStore::typeOfFile(file), AssetStore::nameOf(file), error))
            errors.push_back(contentLabel(file) + ": " + error);
    }
}

}  // namespace engine
