#pragma once
#include <memory>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr EnumEntry entries[] = {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}};
};

// The scene's light and air: ambient light, fog and the sky. Process-wide, so
// code such as a water volume can switch fog at run time.
struct RenderSettings {
    static Color ambientLight();
    static void setAmbientLight(const Color& color);

    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(const Color& color);
    static FogMode fogMode();
    static void setFogMode(FogMode mode);
    static float fogDensity();  // the exponential modes
    static void setFogDensity(float density);
    static float fogStartDistance();  // linear mode, metres
    static float fogEndDistance();
    static void setFogStartDistance(float metres);
    static void setFogEndDistance(float metres);

    // Drawn by cameras that clear to the skybox: a "sky" material; null clears to their colour.
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> material);
};

// Puts a scene's render settings in place when its object wakes.
class SceneRenderSettings : public Component {
public:
    void onEnable() override;
    static void describe(TypeBuilder<SceneRenderSettings>& b);

private:
    Color ambientLight_{0.2f, 0.2f, 0.25f};
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f};
    FogMode fogMode_ = FogMode::ExponentialSquared;
    float fogDensity_ = 0.01f;
    float fogStartDistance_ = 0;
    float fogEndDistance_ = 300;
    AssetRef<Material> skybox_;
};

}  // namespace engine
