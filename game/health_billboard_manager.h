#pragma once
// The floating health bar over a soldier: shown at each hit, the trailing bar
// shrinking after the real one, fading out and hiding when the soldier has not
// been hit for a while. The bars are pinned at their left end (equal anchors,
// pivot on the left), so their width is their sizeDelta.x in canvas units.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

class HealthBillboardManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HealthBillboardManager>& t);
    void onCreate() override;
    void onLateUpdate() override;
    void onFixedUpdate() override;

    void SetVisible();
    void UpdateHealthBar(float health);

    float decayDuration = 2;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Image> hud, bar, followbar;
    float decayTimer = 0;
    engine::Color originalColor;
    engine::Color orginalColorFollow;
    engine::Color noAlphaColor;
    float totalHealth = 0;  // set by the soldier's damage component when it starts
    engine::Ref<engine::RectTransform> healthBar, FollowhealthBar;
    float originalBarScale = 0;
    float x_valueof_Follow = 0;
    float SmoothSpeed = 0.5f;

private:
    void show(bool shown);
    void setColors(const engine::Color& frameAndBar, const engine::Color& follow);
};
