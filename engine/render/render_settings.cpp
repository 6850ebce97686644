/*
 * Keeps one process-wide set of ambient light, fog and sky values behind static getters and
 * setters. Enabling a SceneRenderSettings component overwrites the whole set with its own fields.
 * Later setter calls change the shared set and not the component, so they last until a component
 * is next enabled.
 */
#include "engine/render/render_settings.h"

#include "engine/core/process_static.h"
#include "engine/render/material.h"

namespace engine {
namespace {

// onEnable() fills this by position, so the member order must match the list there. The defaults
// equal those of SceneRenderSettings, so a component left at its defaults gives the same look as a
// fresh set.
struct Settings {
    Color ambient{0.2f, 0.2f, 0.25f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0;
    float fogEnd = 300;
    std::shared_ptr<Material> skybox;
};

// A function-local static is built on first call, so it is ready even for code that runs during
// static initialisation.
ProcessStatic<Settings>& settings() {
    static ProcessStatic<Settings> s;
    return s;
}

}  // namespace

Color RenderSettings::ambientLight() { return settings()->ambient; }
void RenderSettings::setAmbientLight(const Color& color) { settings()->ambient = color; }
bool RenderSettings::fog() { return settings()->fog; }
void RenderSettings::setFog(bool on) { settings()->fog = on; }
Color RenderSettings::fogColor() { return settings()->fogColor; }
void RenderSettings::setFogColor(const Color& color) { settings()->fogColor = color; }
FogMode RenderSettings::fogMode() { return settings()->fogMode; }
void RenderSettings::setFogMode(FogMode mode) { settings()->fogMode = mode; }
float RenderSettings::fogDensity() { return settings()->fogDensity; }
void RenderSettings::setFogDensity(float density) { settings()->fogDensity = density; }
float RenderSettings::fogStartDistance() { return settings()->fogStart; }
float RenderSettings::fogEndDistance() { return settings()->fogEnd; }
void RenderSettings::setFogStartDistance(float metres) { settings()->fogStart = metres; }
void RenderSettings::setFogEndDistance(float metres) { settings()->fogEnd = metres; }
// Hands out a shared_ptr copy, so the caller's material stays alive even if the sky is replaced
// meanwhile.
std::shared_ptr<Material> RenderSettings::skybox() { return settings()->skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> material) { settings()->skybox = std::move(material); }

// All eight values are replaced together, and nothing is put back on disable. With several such
// components the last one enabled wins.
void SceneRenderSettings::onEnable() {
    settings() = Settings{ambientLight_,   fog_,         fogColor_, fogMode_, fogDensity_, fogStartDistance_,
                          fogEndDistance_, skybox_.asset};
}

void SceneRenderSettings::describe(TypeBuilder<SceneRenderSettings>& b) {
    b.field("ambientLight", &SceneRenderSettings::ambientLight_)
        .field("fog", &SceneRenderSettings::fog_)
        .field("fogColor", &SceneRenderSettings::fogColor_)
        .field("fogMode", &SceneRenderSettings::fogMode_)
        .field("fogDensity", &SceneRenderSettings::fogDensity_)
        .field("fogStartDistance", &SceneRenderSettings::fogStartDistance_)
        .field("fogEndDistance", &SceneRenderSettings::fogEndDistance_)
        .field("skybox", &SceneRenderSettings::skybox_);
}

}  // namespace engine
