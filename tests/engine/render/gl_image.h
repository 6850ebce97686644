#pragma once
// Screenshots read back as a player would look at them, and the comparison with a stored reference.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace render_test {

struct Rgb {
    int r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first, as in the file

    static Image read(const std::filesystem::path& file) {
        Image image;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
        if (!data) return image;
        image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
        stbi_image_free(data);
        return image;
    }
    // (x, y) in screen points: origin at the bottom left.
    Rgb at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const unsigned char* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
};

inline int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// With FPS_UPDATE_REFERENCE set, the actual frame becomes the reference (look at it first).
inline bool writeReferenceIfAsked(const std::filesystem::path& actualFile, const std::filesystem::path& referenceFile) {
    if (!std::getenv("FPS_UPDATE_REFERENCE")) return false;
    std::filesystem::copy_file(actualFile, referenceFile, std::filesystem::copy_options::overwrite_existing);
    return true;
}

// Drivers differ in the last bit of a blend or an edge pixel; a scene that went
// wrong differs in whole areas.
inline void expectLikeTheReference(const std::filesystem::path& actualFile,
                                   const std::filesystem::path& referenceFile) {
    const Image actual = Image::read(actualFile);
    const Image reference = Image::read(referenceFile);
    ASSERT_EQ(reference.width, actual.width) << "no reference at " << referenceFile;
    ASSERT_EQ(reference.height, actual.height);
    std::size_t differing = 0;
    double total = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual.rgba[i + c] - reference.rgba[i + c]));
        total += worst;
        if (worst > 24) ++differing;
    }
    const double pixels = static_cast<double>(actual.rgba.size() / 4);
    EXPECT_LT(differing / pixels, 0.005) << "the frame differs from " << referenceFile << "; the actual image is "
                                         << actualFile;
    EXPECT_LT(total / pixels, 2.0) << "the actual image is " << actualFile;
}

}  // namespace render_test
