// Touch controls and the crosshair: pale shapes on transparent, tinted by the game.
#include <cmath>

#include "tools/textures/gen/patterns.h"
#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

double radiusAt(double u, double v, int size) { return std::hypot((u - 0.5) * size, (v - 0.5) * size); }

// A translucent dark disc inside a bright rim: readable over sky and over dark ground alike.
Color ringedDisc(double r, double radius, double rim, double fillAlpha, double v) {
    const double outside = coverage(r - radius);
    const double inRim = outside * (1 - coverage(r - (radius - rim)));
    const Color fill = withAlpha(shade(rgb(0x2a2e34), 1.3 - 0.6 * v), fillAlpha * outside);
    return mix(fill, withAlpha(rgb(0xf2f4f6), 0.9 * outside), inRim);
}

}  // namespace

Image roundButton(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        Color c = ringedDisc(radiusAt(u, v, size), size * 0.47, size * 0.035, 0.45, v);
        // A soft highlight across the upper half reads as a raised button.
        const double gloss = std::exp(-std::pow(radiusAt(u, v * 1.8 - 0.25, size) / (size * 0.3), 2));
        return mix(c, withAlpha(rgb(0xffffff), c.a), 0.25 * gloss * smoothstep(0.6, 0.3, v) * c.a);
    });
    return img;
}

Image stickBase(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        Color c = ringedDisc(radiusAt(u, v, size), size * 0.47, size * 0.02, 0.28, v);
        // Small arrowheads pointing out at the four directions.
        const double x = (u - 0.5) * size, y = (v - 0.5) * size;
        for (int k = 0; k < 4; ++k) {
            const double ax = k == 0 ? x : k == 1 ? -x : k == 2 ? y : -y, ay = k < 2 ? y : x;
            const double tip = size * 0.4, depth = size * 0.06;
            const double along = tip - std::abs(ax);
            if (ax > 0 && along > 0 && along < depth && std::abs(ay) < along * 0.9)
                c = mix(c, withAlpha(rgb(0xf2f4f6), 0.7), coverage(std::abs(ay) - along * 0.9));
        }
        return c;
    });
    return img;
}

Image stickKnob(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const double r = radiusAt(u, v, size), radius = size * 0.46;
        // Lit from the top left: a domed cap.
        const double light = std::hypot(u - 0.38, v - 0.35) / 0.6;
        Color c = mix(rgb(0xf4f6f8), rgb(0x9aa2aa), std::clamp(light, 0.0, 1.0));
        c = shade(c, 1 - 0.25 * smoothstep(radius - size * 0.05, radius, r));
        return withAlpha(c, 0.85 * coverage(r - radius));
    });
    return img;
}

Image crosshair(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const double x = (u - 0.5) * size, y = (v - 0.5) * size;
        const double gap = size * 0.08, reach = size * 0.32, half = size * 0.016;
        double d = std::hypot(x, y) - half;  // the centre dot
        for (double s : {-1.0, 1.0}) {
            d = std::min(d, segmentDistance(x, y, s * gap, 0, s * reach, 0) - half);
            d = std::min(d, segmentDistance(x, y, 0, s * gap, 0, s * reach) - half);
        }
        // White lines with a dark outline stay visible on any background.
        const double line = coverage(d), outline = coverage(d - size * 0.016);
        return withAlpha(mix(rgb(0x101010), rgb(0xffffff), line), std::max(line, 0.75 * outline));
    });
    return img;
}

}  // namespace tex
