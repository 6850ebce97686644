#pragma once
#include <filesystem>

#include "tools/textures/gen/image.h"

namespace tex {

// 8-bit RGBA (or RGB when `withAlpha` is false) PNG.
bool writePng(const std::filesystem::path& file, const Image& image, bool withAlpha);

}  // namespace tex
