/*
 * Holds the surface size and density as process-wide values; sizes below 1 become 1, and a density
 * not above zero becomes 160.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 160.0f;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }

void Screen::setSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

void Screen::setDpi(float dpi) { gDpi = dpi > 0 ? dpi : 160.0f; }

}  // namespace engine
