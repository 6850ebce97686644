#pragma once
// The camera effect the game switches on while the player sprints: each pixel
// streaks along its ray toward the centre, more the farther out it lies, while
// the middle of the view, where the player aims, stays sharp. It sits on the
// camera's object and shows while enabled; the game only switches it on and off.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/render/image_effect.h"

namespace engine {
class Camera;
}

namespace platform {

class RadialBlur : public engine::Component, public engine::ImageEffect {
public:
    static void describe(engine::TypeBuilder<RadialBlur>& t);
    void onEnable() override;
    void onDisable() override;

    std::string_view fragmentShader() const override;
    void parameters(std::vector<engine::ImageEffectParameter>& out) const override;

    // Share of the streaked image at the middle of the screen's edges; it falls off
    // with the square of the distance toward the centre, where it is 0.
    float blurStrength = 1.0f;
    // How far toward the centre a pixel's streak reaches, as a share of its distance from it.
    float blurWidth = 0.12f;
    // The point the streaks run to, in the camera's viewport (0..1, bottom left).
    engine::Vector2 center{0.5f, 0.5f};

private:
    engine::Ref<engine::Camera> camera_;  // the one this blur is on while enabled
};

}  // namespace platform
