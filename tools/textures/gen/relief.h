#pragma once
// Lights a painted surface from the upper left using a height field, so joints sink and rivets stand out.
#include <functional>

#include "tools/textures/gen/image.h"

namespace tex {

// `height` in pixels over 0..1 texture coordinates; it must wrap when the texture does.
void applyRelief(Image& image, const std::function<double(double u, double v)>& height, double strength = 1.0);

}  // namespace tex
