// Built surfaces: concrete, brick, metal, wood.
#include "tools/textures/gen/noise.h"
#include "tools/textures/gen/patterns.h"
#include "tools/textures/gen/relief.h"
#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

constexpr int kPanels = 2;       // steel panels across a metal tile
constexpr int kRivetInset = 12;  // pixels from a panel edge to its rivet row
constexpr int kRivetSpacing = 32;
constexpr double kRivetRadius = 5;

// Distance in pixels to the nearest panel seam, and to the nearest rivet along the seams.
struct PanelSpot {
    double seam;
    double rivet;
};

PanelSpot panelSpotAt(double u, double v, int size) {
    const double panel = static_cast<double>(size) / kPanels;
    const double lx = std::fmod(u * size, panel), ly = std::fmod(v * size, panel);
    const double seam = std::min({lx, panel - lx, ly, panel - ly});
    const auto along = [](double t) { return (std::floor(t / kRivetSpacing) + 0.5) * kRivetSpacing; };
    double rivet = 1e9;
    // The side rows leave out their end rivets: the top and bottom rows already have one in each corner.
    const bool inSideRow = along(ly) > kRivetSpacing && along(ly) < panel - kRivetSpacing;
    for (double row : {double(kRivetInset), panel - kRivetInset}) {
        rivet = std::min(rivet, std::hypot(lx - along(lx), ly - row));
        if (inSideRow) rivet = std::min(rivet, std::hypot(lx - row, ly - along(ly)));
    }
    return {seam, rivet};
}

double panelHeight(double u, double v, int size) {
    const PanelSpot s = panelSpotAt(u, v, size);
    const double dome = s.rivet < kRivetRadius ? 3 * std::sqrt(1 - std::pow(s.rivet / kRivetRadius, 2)) : 0;
    return dome - 2.5 * smoothstep(2.5, 0.5, s.seam);
}

Color steelAt(double u, double v, int size) {
    // Brushed along the panel, with grime collecting at the seams.
    const double brushed = fbm2(u, v, 2, 96, 3, 51);
    Color c = shade(rgb(0x7d8388), 0.9 + 0.18 * brushed + 0.1 * fbm(u, v, 4, 3, 52));
    const PanelSpot s = panelSpotAt(u, v, size);
    return shade(c, 1 - 0.25 * smoothstep(8, 1, s.seam));
}

// Wood grain for boards running down the tile: long streaks with a few darker growth lines.
Color woodAt(double u, double v, double tone, std::uint32_t seed) {
    const double streak = fbm2(u, v, 48, 3, 3, seed);
    const double lines =
        std::pow(std::abs(std::sin(3.14159265358979 * (30 * u + 0.7 * fbm2(u, v, 6, 2, 2, seed + 1)))), 6);
    Color c = mix(rgb(0x6b4424), rgb(0xa87a4a), 0.5 + 0.45 * streak);
    c = shade(c, (1 - 0.22 * lines) * tone);
    return c;
}

}  // namespace

Image concrete(int size) {
    Image img(size, size);
    img.fill([](double u, double v) {
        Color c = shade(rgb(0x8e8c86), 0.92 + 0.12 * fbm(u, v, 8, 5, 61));
        c = shade(c, 1 - 0.18 * smoothstep(0.1, 0.7, fbm(u, v, 2, 3, 62)));  // water stains
        const int px = static_cast<int>(u * 2048), py = static_cast<int>(v * 2048);
        c = shade(c, 0.94 + 0.12 * hash01(px, py, 63));  // aggregate speckle
        const Cells pore = cellular(u, v, 48, 64);
        if (pore.id % 6 == 0) c = shade(c, 1 - 0.5 * smoothstep(0.12, 0.05, pore.f1));
        return c;
    });
    return img;
}

Image brick(int size) {
    constexpr int kColumns = 8, kRows = 16;
    Image img(size, size);
    img.fill([size](double u, double v) {
        const BrickCell b = brickAt(u, v, kColumns, kRows, size);
        const double tone = hash01(b.column, b.row, 71);
        Color c = mix(rgb(0x8a3b26), rgb(0xb0603c), tone);
        if (hash01(b.column, b.row, 72) > 0.85) c = shade(c, 0.75);  // the odd over-fired brick
        c = shade(c, 0.88 + 0.2 * fbm(u, v, 32, 3, 73));
        const Color mortar = shade(rgb(0xa8a298), 0.9 + 0.2 * fbm(u, v, 64, 2, 74));
        return mix(mortar, c, smoothstep(1.5, 3.0, b.edge));
    });
    applyRelief(img, [size](double u, double v) {
        const BrickCell b = brickAt(u, v, kColumns, kRows, size);
        return 3 * smoothstep(1.0, 4.0, b.edge) + 0.6 * fbm(u, v, 32, 3, 75);
    });
    return img;
}

Image metalPlate(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) { return steelAt(u, v, size); });
    applyRelief(img, [size](double u, double v) { return panelHeight(u, v, size); });
    return img;
}

Image metalRust(int size) {
    Image img(size, size);
    img.fill([size](double u, double v) {
        const Color steel = steelAt(u, v, size);
        const PanelSpot s = panelSpotAt(u, v, size);
        // Rust starts where water sits: along seams and round rivets, then spreads in blotches.
        const double wet = smoothstep(40, 0, s.seam) * 0.5 + smoothstep(14, 0, s.rivet) * 0.4;
        const double rust = smoothstep(0.15, 0.45, fbm(u, v, 5, 5, 81) + wet);
        Color r = mix(rgb(0x5a2a12), rgb(0xa5562a), 0.5 + 0.5 * fbm(u, v, 24, 3, 82));
        r = shade(r, 0.8 + 0.35 * hash01(static_cast<int>(u * 1024), static_cast<int>(v * 1024), 83));
        return mix(steel, r, rust);
    });
    applyRelief(img, [size](double u, double v) {
        return panelHeight(u, v, size) + 1.2 * smoothstep(0.2, 0.6, fbm(u, v, 5, 5, 81)) * fbm(u, v, 48, 2, 84);
    });
    return img;
}

Image woodPlanks(int size) {
    constexpr int kBoards = 8;
    Image img(size, size);
    img.fill([size](double u, double v) {
        const PlankCell p = plankAt(u, v, kBoards, size, 91);
        const double tone = 0.8 + 0.35 * hash01(p.board, p.piece, 92);
        // Each board gets its own stretch of grain by shifting where it samples the grain field.
        const Color c = woodAt(u, v + hash01(p.board, p.piece, 93), tone, 94);
        return shade(c, 0.35 + 0.65 * smoothstep(0.5, 2.5, p.seam));
    });
    applyRelief(img, [size](double u, double v) {
        return 2 * smoothstep(0.5, 2.5, plankAt(u, v, kBoards, size, 91).seam) + 0.5 * fbm2(u, v, 48, 3, 2, 95);
    });
    return img;
}

Image woodCrate(int size) {
    // A frame of boards round the edge, upright boards inside, and a diagonal brace; the frame wraps onto itself.
    const double border = size * 0.11;
    Image img(size, size);
    const auto partAt = [size, border](double u, double v, double& seam) {
        const double x = u * size, y = v * size;
        const double toEdge = std::min({x, size - x, y, size - y});
        if (toEdge < border) {
            seam = std::min(toEdge, border - toEdge);
            return 0;
        }
        const double inner = size - 2 * border;
        const double brace = segmentDistance(x, y, border, size - border, size - border, border);
        if (brace < border * 0.5) {
            seam = border * 0.5 - brace;
            return 1;
        }
        const double board = std::fmod((x - border) / inner * 4, 1.0) * inner / 4;
        seam = std::min({board, inner / 4 - board, toEdge - border, brace - border * 0.5});
        return 2;
    };
    img.fill([&](double u, double v) {
        double seam = 0;
        const int part = partAt(u, v, seam);
        const double tone = part == 0 ? 0.85 : part == 1 ? 1.05 : 0.95;
        // Frame boards run along their edge; the brace and the uprights run down.
        const bool sideways = part == 0 && (v * size < border || v * size > size - border);
        Color c = sideways ? woodAt(v, u, tone, 101) : woodAt(u, v, tone, 102 + part);
        c = shade(c, 0.35 + 0.65 * smoothstep(0.5, 3.0, seam));
        // Nail heads at the frame's corners.
        for (double cx : {border * 0.5, size - border * 0.5})
            for (double cy : {border * 0.5, size - border * 0.5})
                if (std::hypot(u * size - cx, v * size - cy) < size * 0.012) c = rgb(0x3a3a3a);
        return c;
    });
    applyRelief(img, [&](double u, double v) {
        double seam = 0;
        partAt(u, v, seam);
        return 3 * smoothstep(0.5, 3.0, seam);
    });
    return img;
}

Image camouflage(Camouflage pattern, int size) {
    struct Layer {
        Color color;
        double threshold;  // the layer covers where its noise is above this
    };
    const bool woodland = pattern == Camouflage::Woodland;
    const Color ground = woodland ? rgb(0x8c8a5c) : rgb(0xcdb88e);
    const std::vector<Layer> layers =
        woodland ? std::vector<Layer>{{rgb(0x4a5a2c), -0.05}, {rgb(0x6a4e32), 0.3}, {rgb(0x25241e), 0.42}}
                 : std::vector<Layer>{{rgb(0xa88c62), 0.0}, {rgb(0x7c6446), 0.4}, {rgb(0xe3d6b6), 0.55}};
    const std::uint32_t seed = woodland ? 111 : 121;
    Image img(size, size);
    img.fill([&](double u, double v) {
        Color c = ground;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Warping the lookup turns round noise blobs into the torn shapes of printed camouflage.
            const std::uint32_t s = seed + 10 * static_cast<std::uint32_t>(i);
            const double wu = u + 0.06 * fbm(u, v, 4, 3, s + 1), wv = v + 0.06 * fbm(u, v, 4, 3, s + 2);
            const double n = fbm(wu, wv, 3 + static_cast<int>(i), 4, s, 0.55);
            c = mix(c, layers[i].color, smoothstep(layers[i].threshold, layers[i].threshold + 0.02, n));
        }
        // Woven cloth: a faint fine cross-hatch and fibre noise.
        const double weave = 0.5 + 0.5 * std::sin(u * size * 1.5707963) * std::sin(v * size * 1.5707963);
        return shade(c, 0.93 + 0.07 * weave + 0.05 * fbm(u, v, 128, 1, seed + 99));
    });
    return img;
}

}  // namespace tex
