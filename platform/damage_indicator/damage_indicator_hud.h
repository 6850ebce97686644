#pragma once
// The desktop damage indicator: for each attacker a small marker on a circle
// around the screen centre, at the attacker's bearing from the main camera,
// fading out over a short time. The component sits on a full-screen object of
// the HUD canvas; its markers are children it makes itself.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "platform/damage_indicator/damage_indicator.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace platform {

class DamageIndicatorHud : public engine::Component, public DamageIndicator {
public:
    static void describe(engine::TypeBuilder<DamageIndicatorHud>& t);
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    void showToward(engine::Object& attacker) override;

    engine::Ref<engine::Camera> viewCamera;  // the main camera when not set
    std::string markerSprite;
    engine::Color markerColor{1, 0.1f, 0.1f, 0.85f};
    engine::Vector2 markerSize{36, 36};
    float radius = 180;        // canvas units from the screen centre
    float showSeconds = 1.5f;  // game time, so a paused game keeps the marker

    struct Marker {
        engine::Ref<engine::Object> attacker;
        engine::Vector3 lastPosition;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::RectTransform> rect;
        float age = 0;
        bool live = false;
    };
    const std::vector<Marker>& markers() const { return markers_; }

private:
    Marker& markerFor(engine::Object& attacker);
    void place(Marker& marker, const engine::Camera& camera);

    std::vector<Marker> markers_;
};

}  // namespace platform
