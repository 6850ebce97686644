#pragma once
#include <span>
#include <string_view>

namespace engine {

// Six levels, 0 (Very Low) to 5 (Ultra), each a set of costs: the directional
// light's shadow map (off at 0 and 1, larger above), lights per object, the
// resolution the 3D scene renders at, texture anisotropy and blending between mipmap
// levels, the particle budget, anti-aliasing (a pass over the finished 3D image that
// softens its edges) and soft shadow edges.
struct QualitySettings {
    static constexpr int kLevelCount = 6;
    static std::span<const std::string_view> names();

    static int qualityLevel();
    static void setQualityLevel(int level);  // clamped to 0..5

    static bool shadows();
    static int shadowMapSize();     // texels per side; 0 without shadows
    static float shadowDistance();  // metres from the camera that shadows cover
    static int pixelLightCount();   // lights per drawn object
    static float particleBudget();  // share of each effect's particles to spawn, 0..1
    static float anisotropicFiltering();
    static bool trilinearFiltering();  // blends the two nearest mipmap levels, not the nearest alone
    static bool antiAliasing();
    static bool softShadows();  // four shadow-map reads a pixel instead of one
    static float levelRenderScale();  // the level's share of the window's resolution

    // The player's own resolution choice, 0.5..1, on top of the level's.
    static float renderScale();
    static void setRenderScale(float scale);
    // What the 3D scene renders at: levelRenderScale() * renderScale().
    static float effectiveRenderScale();
};

}  // namespace engine
