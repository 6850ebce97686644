/*
 * Loads assets through a loader registered per type and shares them through a cache. A load looks
 * in the cache, then picks the loader, then searches the roots for the file, and stores the result
 * if the loader succeeds. Failures are not cached, so the next call tries again.
 */
#include "engine/core/asset.h"

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

struct Store {
    std::map<std::string, AssetLoader, std::less<>> loaders;
    // Keyed by type and by the path as asked for, not by the file found. After setRoots a cached
    // asset is therefore still returned until clearCache is called.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache;
    std::vector<std::filesystem::path> roots;
};

std::shared_ptr<Asset> loadText(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps line endings as they are in the file. An empty file gives empty text, not
    // an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    std::ostringstream buffer;
    buffer << in.rdbuf();
    asset->text = buffer.str();
    return asset;
}

Store& store() {
    // The text loader is in place from the first access on, so registering another for that type
    // replaces it.
    static Store s = [] {
        Store init;
        init.loaders.emplace(std::string(TextAsset::assetType), &loadText);
        return init;
    }();
    return s;
}

}  // namespace

void AssetStore::registerLoader(std::string_view type, AssetLoader loader) {
    store().loaders[std::string(type)] = std::move(loader);
}

void AssetStore::setRoots(std::vector<std::filesystem::path> roots) { store().roots = std::move(roots); }

std::filesystem::path AssetStore::locate(std::string_view path) {
    std::filesystem::path p(path);
    // An absolute path skips the roots and is not checked for existence; a missing file is then
    // left to the loader to report.
    if (p.is_absolute()) return p;
    // The first root that has the file wins, so the order given to setRoots is the order of
    // precedence.
    for (const auto& root : store().roots) {
        auto candidate = root / p;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

std::shared_ptr<Asset> AssetStore::load(std::string_view type, std::string_view path, std::string& error) {
    auto& s = store();
    auto key = std::make_pair(std::string(type), std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        error = "no loader for asset type '" + std::string(type) + "'";
        return nullptr;
    }
    auto file = locate(path);
    if (file.empty()) {
        error = "asset not found: " + std::string(path);
        return nullptr;
    }
    auto asset = loader->second(file, error);
    if (!asset) return nullptr;
    asset->path_ = std::string(path);
    s.cache.emplace(std::move(key), asset);
    return asset;
}

// Drops the store's own shares; an asset still held elsewhere lives on, and a later load makes a
// new one.
void AssetStore::clearCache() { store().cache.clear(); }

}  // namespace engine
