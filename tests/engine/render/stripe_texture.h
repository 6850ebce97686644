#pragma once
// A texture of black and white vertical stripes: an effect that moves or smears pixels shows on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace render_test {

inline std::shared_ptr<engine::Texture> stripes(int texelsPerStripe) {
    constexpr int kTexels = 512;
    std::vector<std::uint8_t> rgba;
    for (int x = 0; x < kTexels; ++x) {
        const std::uint8_t v = (x / texelsPerStripe) % 2 ? 255 : 0;
        rgba.insert(rgba.end(), {v, v, v, 255});
    }
    return std::make_shared<engine::Texture>(kTexels, 1, std::move(rgba));
}

}  // namespace render_test
