/*
 * Turns an asset type and a relative path into a shared, cached object. A load tries the cache,
 * then finds the type's loader, checks the path, searches the roots in order, checks the file
 * against the loader's size limit and only then runs the loader. Loaders, cache and roots live in
 * one process-wide store, so roots must be set before the first load that needs them. Failures
 * leave nothing in the cache, and a later call tries again.
 */
#include "engine/core/asset.h"

#include <exception>
#include <map>

namespace engine {
namespace {

struct Loader {
    AssetLoader load;
    std::uintmax_t maxBytes;
    std::string fileSuffix = {};
};

struct Store {
    std::map<std::string, Loader, std::less<>> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache;
    std::vector<std::filesystem::path> roots;
};

std::shared_ptr<Asset> loadText(const std::filesystem::path& file, std::string& error) {
    auto asset = std::make_shared<TextAsset>();
    if (!readTextFile(file, asset->text, error)) return nullptr;
    return asset;
}

Store& store() {
    // Built on first use, so a loader can be registered during static initialisation, whatever
    // order the source files initialise in. The text loader is present from the start.
    static Store s = [] {
        Store init;
        init.loaders.emplace(std::string(TextAsset::assetType), Loader{&loadText, kMaxTextFileBytes});
        return init;
    }();
    return s;
}

}  // namespace

void AssetStore::registerLoader(std::string_view type, AssetLoader loader, std::uintmax_t maxBytes,
                                std::string_view fileSuffix) {
    store().loaders[std::string(type)] = Loader{std::move(loader), maxBytes, std::string(fileSuffix)};
}

std::string AssetStore::typeOfFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Types without a suffix are skipped because every name ends with the empty string. If several
    // suffixes fit, the first type in alphabetical order wins.
    for (const auto& [type, loader] : store().loaders)
        if (!loader.fileSuffix.empty() && name.ends_with(loader.fileSuffix)) return type;
    return {};
}

void AssetStore::setRoots(std::vector<std::filesystem::path> roots) { store().roots = std::move(roots); }

std::filesystem::path AssetStore::locate(std::string_view path) {
    if (!containedPathProblem(path).empty()) return {};
    std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    for (const auto& root : store().roots) {
        // With an error code exists() doesn't throw; a root that can't be examined counts as not
        // holding the file, and the search goes on.
        std::error_code ec;
        auto candidate = root / relative;
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return {};
}

std::string AssetStore::nameOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::absolute(file, ec).lexically_normal();
    for (const auto& root : store().roots) {
        auto relative = target.lexically_relative(std::filesystem::absolute(root, ec).lexically_normal());
        if (!ec && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return {};
}

std::shared_ptr<Asset> AssetStore::load(std::string_view type, std::string_view path, std::string& error) {
    auto& s = store();
    auto key = std::make_pair(std::string(type), std::string(path));
    // The key is the path as written, so two spellings of one file are cached as two assets. A hit
    // skips every check below.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        error = "no loader for asset type '" + std::string(type) + "'";
        return nullptr;
    }
    if (std::string problem = containedPathProblem(path); !problem.empty()) {
        error = "asset path '" + std::string(path) + "' " + problem;
        return nullptr;
    }
    auto file = locate(path);
    if (file.empty()) {
        error = "missing asset '" + std::string(path) + "'";
        return nullptr;
    }
    if (std::string refusal = fileRefusal(file, loader->second.maxBytes); !refusal.empty()) {
        error = "asset '" + std::string(path) + "' " + refusal;
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->second.load(file, error);
    } catch (const std::exception& e) {
        error = "asset '" + std::string(path) + "' cannot be loaded: " + e.what();
        return nullptr;
    }
    if (!asset) {
        error = "asset '" + std::string(path) + "' failed to load: " + error;
        return nullptr;
    }
    // Set only once the loader has succeeded, so a loader can't read its asset's path() while
    // loading.
    asset->path_ = std::string(path);
    s.cache.emplace(std::move(key), asset);
    return asset;
}

// Drops only the store's own handles; assets still held elsewhere stay alive, and the next load of
// the same path makes a separate object.
void AssetStore::clearCache() { store().cache.clear(); }

}  // namespace engine
