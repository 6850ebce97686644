#pragma once
// A ring of warped air that spreads out from its object's position and dies away, drawn
// as a full-screen pass over the main camera's picture: the picture is pushed outward
// across the ring, most at its middle, and left as it was inside and outside it. It
// starts when enabled (switching its object on again starts it anew) and draws nothing
// once its duration is over, or while its position is behind the camera.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/render/image_effect.h"

namespace engine {

class Camera;

class DistortionWave : public Component, public ImageEffect {
public:
    static void describe(TypeBuilder<DistortionWave>& t);
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    std::string_view fragmentShader() const override;
    void parameters(std::vector<ImageEffectParameter>& out) const override;

    // What the pass draws now, in the camera's viewport (0..1 from the bottom left) with
    // distances in shares of the viewport's height.
    struct Shape {
        Vector2 center;
        float radius = 0;
        float width = 0;
        float strength = 0;  // the push at the ring's middle; 0 draws the picture unchanged
    };
    Shape shape() const;

    float duration = 0.7f;   // seconds of game time from nothing to the full radius
    float radius = 4;        // metres, the ring's size at the end
    float width = 0.35f;     // of the ring's radius, the band it warps
    float strength = 0.04f;  // the push at the start, in shares of the viewport's height

    float elapsed() const { return elapsed_; }

private:
    Ref<Camera> camera_;  // the one this pass is on while enabled
    float elapsed_ = 0;
};

}  // namespace engine
