#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/core/process_static.h"

namespace engine {
namespace {

struct Level {
    int shadowMapSize;
    float shadowDistance;
    int pixelLights;
    float particles;
    float anisotropy;
    float renderScale;
    bool antiAliasing;
    bool softShadows;
    bool trilinear;
};

constexpr std::string_view kNames[QualitySettings::kLevelCount] = {"Very Low", "Low",       "Medium",
                                                                   "High",     "Very High", "Ultra"};
// Anisotropic filtering starts at Very High: on a software renderer any amount of
// it costs several times the rest of the frame's pixels. Anti-aliasing too, a
// full-screen pass: some 5 ms a 1280x720 frame on four software cores, a fraction
// of a millisecond on a phone's GPU. High, the default, goes without both. And soft
// shadows: four filtered shadow-map reads a pixel instead of one halve a 1280x720
// frame's pixel work on the software renderer, so High takes the one. Blending two
// mipmap levels reads twice the texels of one: some 5 of the software renderer's
// 50 CPU-ms of a 1280x720 frame, for a seam where the ground's texture changes level.
constexpr Level kLevels[QualitySettings::kLevelCount] = {
    {0, 0, 1, 0.25f, 1, 0.75f, false, false, false},  {0, 0, 1, 0.5f, 1, 0.85f, false, false, false},
    {512, 25, 2, 0.7f, 1, 1.0f, false, false, false}, {1024, 40, 3, 0.85f, 1, 1.0f, false, false, false},
    {2048, 60, 4, 1.0f, 8, 1.0f, true, true, true},   {4096, 80, 4, 1.0f, 16, 1.0f, true, true, true},
};

ProcessStatic<int>& level() {
    static ProcessStatic<int> l(3);
    return l;
}

ProcessStatic<float>& userScale() {
    static ProcessStatic<float> s(1.0f);
    return s;
}

// Indexes without a check: the starting value 3 and the clamp in setQualityLevel() keep the level
// within 0..5.
const Level& current() { return kLevels[level().get()]; }

}  // namespace

std::span<const std::string_view> QualitySettings::names() { return kNames; }
int QualitySettings::qualityLevel() { return level(); }
void QualitySettings::setQualityLevel(int l) { level() = std::clamp(l, 0, kLevelCount - 1); }
bool QualitySettings::shadows() { return current().shadowMapSize > 0; }
int QualitySettings::shadowMapSize() { return current().shadowMapSize; }
float QualitySettings::shadowDistance() { return current().shadowDistance; }
int QualitySettings::pixelLightCount() { return current().pixelLights; }
float QualitySettings::particleBudget() { return current().particles; }
float QualitySettings::anisotropicFiltering() { return current().anisotropy; }
bool QualitySettings::antiAliasing() { return current().antiAliasing; }
bool QualitySettings::softShadows() { return current().softShadows; }
bool QualitySettings::trilinearFiltering() { return current().trilinear; }
float QualitySettings::levelRenderScale() { return current().renderScale; }
float QualitySettings::renderScale() { return userScale(); }
void QualitySettings::setRenderScale(float scale) { userScale() = std::clamp(scale, 0.5f, 1.0f); }
float QualitySettings::effectiveRenderScale() { return levelRenderScale() * renderScale(); }

}  // namespace engine
