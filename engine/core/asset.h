#pragma once
// Assets (sounds, textures, tables, controllers) named by path under assets/ or
// content/; each asset type registers a loader, and fields hold shared handles.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field.h"
#include "engine/core/file_read.h"

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }

private:
    friend class AssetStore;
    std::string path_;
};

// A loader returns the asset or null with `error` filled in.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

class AssetStore {
public:
    // Files of the type larger than `maxBytes` are refused before the loader sees them. A type
    // whose files end in `fileSuffix` (".material.json") is recognised by the content check.
    static void registerLoader(std::string_view type, AssetLoader loader,
                               std::uintmax_t maxBytes = kMaxTextFileBytes, std::string_view fileSuffix = {});
    // The type registered for files named like `file`; empty when none is.
    static std::string typeOfFile(const std::filesystem::path& file);
    // Cached per type and path; null with `error` on a missing or refused file or a loader
    // failure (an exception from the loader included).
    static std::shared_ptr<Asset> load(std::string_view type, std::string_view path, std::string& error);
    static void clearCache();
    // The folders searched, in order, for a relative asset path.
    static void setRoots(std::vector<std::filesystem::path> roots);
    // The first root holding `path`; empty when none does or the path may not leave its root
    // (absolute, or climbing out with "..").
    static std::filesystem::path locate(std::string_view path);
    // The asset path that names `file` from the first root holding it; empty when no root does.
    static std::string nameOf(const std::filesystem::path& file);
};

template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

// T names its type with `static constexpr std::string_view assetType = "...";`.
template <class T>
struct FieldCodecOf<AssetRef<T>> {
    static bool assign(void* field, const std::shared_ptr<Asset>& asset, std::string_view path) {
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) return false;
        *static_cast<AssetRef<T>*>(field) = AssetRef<T>{std::string(path), std::move(typed)};
        return true;
    }
    static inline const FieldCodec codec{FieldKind::AssetRef, "asset", {}, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, T::assetType, &assign};
};

template <class T>
AssetRef<T> loadAsset(std::string_view path, std::string& error) {
    auto asset = std::dynamic_pointer_cast<T>(AssetStore::load(T::assetType, path, error));
    return AssetRef<T>{std::string(path), std::move(asset)};
}

// Plain text (tables, bindings): the simplest asset, loaded as the file's bytes.
class TextAsset : public Asset {
public:
    static constexpr std::string_view assetType = "text";
    std::string text;
};

}  // namespace engine
