// The sky panorama: blue deepening towards the zenith, haze at the horizon, heaped clouds in the middle heights.
#include "tools/textures/gen/noise.h"
#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

// Cloud cover at a point: u wraps round the panorama, `elevation` 0 at the horizon to 1 overhead.
double cloudAt(double u, double elevation) {
    // Clouds look flattened towards the horizon, so the noise is squeezed there.
    const double height = std::pow(std::max(elevation, 0.0), 0.7);
    const double n = fbm2(u, height, 16, 6, 5, 131, 0.5) + 0.35 * fbm2(u, height, 4, 2, 2, 132);
    const double band = smoothstep(0.02, 0.12, elevation) * (1 - 0.6 * smoothstep(0.5, 0.95, elevation));
    return smoothstep(0.15, 0.6, n) * band;
}

}  // namespace

Image skyGradient(int width, int height) {
    Image img(width, height);
    img.fill([](double u, double v) {
        const double elevation = 1 - 2 * v;  // the middle row is the horizon
        if (elevation < 0) {
            // Below the horizon: haze over distant ground, darker straight down.
            return mix(rgb(0xd6e6ef), rgb(0x6c7468), smoothstep(0.0, 0.5, std::pow(-elevation, 0.6)));
        }
        Color sky = mix(rgb(0xd6e6ef), rgb(0x2f6bb8), std::pow(elevation, 0.55));
        const double cover = cloudAt(u, elevation);
        // Lit tops and grey bellies: compare with the cover a little lower in the sky.
        const double below = cloudAt(u, elevation - 0.02);
        const Color cloud = shade(rgb(0xf7f7f5), 0.78 + 0.22 * smoothstep(-0.2, 0.3, cover - below + 0.1));
        return mix(sky, cloud, cover);
    });
    return img;
}

}  // namespace tex
