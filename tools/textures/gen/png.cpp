/*
 * Packs a float image into tightly spaced 8-bit rows and hands them to stb to write. The target
 * folder must already exist.
 */
#include "tools/textures/gen/png.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace tex {

namespace {

// Relief can brighten colours past 1, so the clamp must precede the cast. Adding 0.5 rounds to
// nearest: 0.5 becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool writePng(const std::filesystem::path& file, const Image& image, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(image.width()) * image.height() * channels);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color& c = image.at(x, y);
            bytes.insert(bytes.end(), {toByte(c.r), toByte(c.g), toByte(c.b)});
            // Without alpha the channel is dropped, not blended into the colour.
            if (withAlpha) bytes.push_back(toByte(c.a));
        }
    }
    return stbi_write_png(file.string().c_str(), image.width(), image.height(), channels, bytes.data(),
                          image.width() * channels) != 0;
}

}  // namespace tex
