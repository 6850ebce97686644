/*
 * Decodes image files into RGBA pixels held in memory and supplies two small solid-coloured
 * textures. registerTextureLoader gives loadImage to the asset store along with a limit on file
 * size. A load that fails returns null and leaves its reason in the error string. Loaded or built
 * in, a texture takes its serial from one shared counter when it is constructed.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> nextSerial{1};

std::shared_ptr<Texture> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    return std::make_shared<Texture>(2, 2, std::move(pixels));
}

// The largest texture a phone's GPU is sure to take.
constexpr int kMaxTextureSide = 8192;
// 64 MiB of file. This doesn't bound the decoded size: 8192 x 8192 at 4 bytes a pixel is 256 MiB.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

std::shared_ptr<Asset> loadImage(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The header's size first: a small file may claim a picture no memory holds.
    if (stbi_info(file.c_str(), &w, &h, &channels) && (w > kMaxTextureSide || h > kMaxTextureSide)) {
        error = "image " + file.string() + " is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
                std::to_string(kMaxTextureSide) + " on a side";
        return nullptr;
    }
    // Asking for 4 channels makes stb expand any format to RGBA, which the row size below relies
    // on. A header that stbi_info couldn't read also gets here, so the failure is reported once.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot decode " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    // Bottom row first, as GL and the texture coordinates expect.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * h);
    for (int y = 0; y < h; ++y) std::copy_n(data + row * (h - 1 - y), row, pixels.begin() + row * y);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), serial_(nextSerial++) {}

std::shared_ptr<Texture> Texture::missing() {
    static std::shared_ptr<Texture> texture = solid(255, 0, 255);
    return texture;
}

std::shared_ptr<Texture> Texture::white() {
    static std::shared_ptr<Texture> texture = solid(255, 255, 255);
    return texture;
}

void registerTextureLoader() { AssetStore::registerLoader(Texture::assetType, &loadImage, kMaxImageFileBytes); }

}  // namespace engine
