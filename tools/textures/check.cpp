/*
 * Reloads each catalogue texture from its PNG and compares the decoded pixels with its entry. Size
 * and channel count come first, because the seam, border and detail tests index pixels on the
 * strength of them. Faults are gathered as text per texture, then printed and counted, so one bad
 * file doesn't stop the run.
 */
#include "tools/textures/check.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/textures/catalogue.h"

namespace tex {

namespace {

struct Loaded {
    int width = 0, height = 0, channels = 0;
    // The deleter is stb's own, since stb allocates the buffer; it runs as each Loaded goes out of
    // scope.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // There is no bounds check: x, y and c must lie inside the loaded image.
    int at(int x, int y, int c) const { return pixels.get()[(static_cast<std::size_t>(y) * width + x) * channels + c]; }
    double step(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int c = 0; c < std::min(channels, 3); ++c) sum += std::abs(at(x0, y0, c) - at(x1, y1, c));
        return sum;
    }
};

// A texture wraps cleanly when the step across its edge is no more abrupt than the most abrupt column (or row)
// inside it: a panel joint may sit on the edge, a jump in the noise may not.
bool seamless(const Loaded& img, bool horizontal) {
    const int along = horizontal ? img.height : img.width, across = horizontal ? img.width : img.height;
    // Averages the colour step between two neighbouring lines over their length, so the result
    // doesn't grow with the image size.
    const auto lineStep = [&](int a, int b) {
        double sum = 0;
        for (int i = 0; i < along; ++i) sum += horizontal ? img.step(a, i, b, i) : img.step(i, a, i, b);
        return sum / along;
    };
    double inside = 0;
    for (int a = 0; a + 1 < across; ++a) inside = std::max(inside, lineStep(a, a + 1));
    // The last line is compared with the first, as they meet when tiled. The slack spares
    // near-smooth images: if the worst inner step is 10, the edge may reach 13.
    return lineStep(across - 1, 0) <= inside * 1.1 + 2.0;
}

std::vector<std::string> faultsOf(const TextureEntry& entry, const Loaded& img) {
    std::vector<std::string> faults;
    if (img.width != entry.width || img.height != entry.height)
        faults.push_back("size " + std::to_string(img.width) + "x" + std::to_string(img.height));
    if (img.channels != (entry.alpha ? 4 : 3)) faults.push_back(std::to_string(img.channels) + " channels");
    // Stop here on a mismatch: reading channel 3 of an RGB image would run into the next pixel.
    if (!faults.empty()) return faults;
    if (entry.wrap != Wrap::None && !seamless(img, true)) faults.push_back("seam between left and right edges");
    if (entry.wrap == Wrap::Both && !seamless(img, false)) faults.push_back("seam between top and bottom edges");
    if (entry.alpha) {
        int borderAlpha = 0, opaque = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int a = img.at(x, y, 3);
                if (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1)
                    borderAlpha = std::max(borderAlpha, a);
                opaque += a > 128;
            }
        if (borderAlpha > 8) faults.push_back("sprite is cut off at its border");
        // At least one pixel in 200 must be more than half opaque, which is 327 pixels for a
        // 256x256 sprite.
        if (opaque < img.width * img.height / 200) faults.push_back("sprite is nearly invisible");
    }
    double mean = 0, square = 0;
    const double count = static_cast<double>(img.width) * img.height;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Brightness is the sum of three channels, so the limit of 3 below amounts to about
            // one level per channel when they vary together.
            const double l = img.at(x, y, 0) + img.at(x, y, 1) + img.at(x, y, 2);
            mean += l / count, square += l * l / count;
        }
    // The deviation is the root of the mean square less the squared mean. Sprites skip this test.
    if (!entry.alpha && std::sqrt(square - mean * mean) < 3) faults.push_back("flat: no detail");
    return faults;
}

}  // namespace

int checkTextures(const std::filesystem::path& folder, std::ostream& report) {
    int faults = 0;
    for (const TextureEntry& entry : catalogue()) {
        const std::string file = (folder / (entry.name + ".png")).string();
        Loaded img;
        // Asking for 0 channels keeps the file's own count, which the channel check relies on.
        img.pixels.reset(stbi_load(file.c_str(), &img.width, &img.height, &img.channels, 0));
        if (!img.pixels) {
            report << "FAULT " << entry.name << ": missing or unreadable\n";
            ++faults;
            continue;
        }
        for (const std::string& fault : faultsOf(entry, img)) {
            report << "FAULT " << entry.name << ": " << fault << "\n";
            ++faults;
        }
    }
    report << (faults == 0 ? "all textures pass\n" : std::to_string(faults) + " faults\n");
    return faults;
}

}  // namespace tex
