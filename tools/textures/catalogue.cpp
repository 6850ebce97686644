/*
 * Builds the fixed list of textures that both the generator and the checker walk. Each entry pairs
 * the expected size, alpha and wrap mode with a deferred recipe call, so listing costs no
 * painting. The name becomes the PNG's file name, so it must be unique and match what the build
 * declares.
 */
#include "tools/textures/catalogue.h"

#include "tools/textures/recipes/recipes.h"

namespace tex {

namespace {

constexpr int kSurface = 512;
constexpr int kSprite = 256;

std::vector<TextureEntry> build() {
    std::vector<TextureEntry> all;
    // The stored lambda outlives this call, so it copies the recipe pointer instead of referring
    // to the parameter.
    const auto surface = [&](std::string name, Image (*make)(int)) {
        all.push_back({std::move(name), kSurface, kSurface, false, Wrap::Both, [make] { return make(kSurface); }});
    };
    const auto sprite = [&](std::string name, Image (*make)(int), int size = kSprite) {
        all.push_back({std::move(name), size, size, true, Wrap::None, [make, size] { return make(size); }});
    };
    surface("ground_grass", groundGrass);
    surface("ground_dirt", groundDirt);
    surface("sand", sand);
    surface("concrete", concrete);
    surface("brick", brick);
    surface("metal_plate", metalPlate);
    surface("metal_rust", metalRust);
    surface("wood_planks", woodPlanks);
    surface("wood_crate", woodCrate);
    // The camouflage recipe also takes a pattern, so it doesn't fit the helper's one-argument
    // pointer.
    all.push_back({"camouflage_woodland", kSurface, kSurface, false, Wrap::Both,
                   [] { return camouflage(Camouflage::Woodland, kSurface); }});
    all.push_back({"camouflage_desert", kSurface, kSurface, false, Wrap::Both,
                   [] { return camouflage(Camouflage::Desert, kSurface); }});
    // The size appears twice and both must agree, or the checker reports a size fault.
    all.push_back({"sky_gradient", 1024, 512, false, Wrap::Horizontal, [] { return skyGradient(1024, 512); }});
    sprite("bullet_hole", bulletHole);
    sprite("muzzle_flash", muzzleFlash);
    sprite("smoke_puff", smokePuff);
    sprite("spark", spark, 128);
    sprite("blood_splat", bloodSplat);
    sprite("ui_round_button", roundButton);
    sprite("ui_stick_base", stickBase);
    sprite("ui_stick_knob", stickKnob);
    sprite("crosshair", crosshair, 128);
    return all;
}

}  // namespace

const std::vector<TextureEntry>& catalogue() {
    // Built on the first call and kept until exit, so callers may hold the reference.
    static const std::vector<TextureEntry> all = build();
    return all;
}

}  // namespace tex
