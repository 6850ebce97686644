#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

// An RGBA8 image in memory, bottom row first (texture coordinate (0, 0) is the
// image's bottom left); the GL backend uploads it, with mipmaps, on first use.
class Texture : public Asset {
public:
    static constexpr std::string_view assetType = "texture";

    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Tells GPU caches apart even when a freed texture's address is reused.
    std::uint64_t serial() const { return serial_; }

    // Loudly wrong on purpose: a missing image shows up as magenta on screen.
    static std::shared_ptr<Texture> missing();
    static std::shared_ptr<Texture> white();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t serial_;
};

void registerTextureLoader();

}  // namespace engine
