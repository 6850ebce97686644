#include "game/health_billboard_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void HealthBillboardManager::describe(engine::TypeBuilder<HealthBillboardManager>& t) {
    t.field("decayDuration", &HealthBillboardManager::decayDuration)
        .field("m_Camera", &HealthBillboardManager::m_Camera)
        .field("hud", &HealthBillboardManager::hud)
        .field("bar", &HealthBillboardManager::bar)
        .field("followbar", &HealthBillboardManager::followbar)
        .field("SmoothSpeed", &HealthBillboardManager::SmoothSpeed)
        .operation("SetVisible", &HealthBillboardManager::SetVisible)
        .operation("UpdateHealthBar", &HealthBillboardManager::UpdateHealthBar);
}

// Taken when the soldier is built rather than when it first updates, so a fresh
// soldier never shows a full bar for its first frame.
void HealthBillboardManager::onCreate() {
    if (bar) {
        healthBar = bar->object().getComponent<engine::RectTransform>();
        originalColor = bar->color;
    }
    if (followbar) {
        FollowhealthBar = followbar->object().getComponent<engine::RectTransform>();
        orginalColorFollow = followbar->color;
    }
    if (healthBar) originalBarScale = healthBar->sizeDelta.x;
    if (FollowhealthBar) x_valueof_Follow = FollowhealthBar->sizeDelta.x;
    noAlphaColor = originalColor;
    noAlphaColor.a = 0;
    show(false);
}

void HealthBillboardManager::SetVisible() {
    show(true);
    decayTimer = 0;
    setColors(originalColor, orginalColorFollow);
}

void HealthBillboardManager::UpdateHealthBar(float health) {
    if (healthBar && totalHealth > 0) healthBar->sizeDelta.x = originalBarScale * health / totalHealth;
}

void HealthBillboardManager::onLateUpdate() {
    if (!m_Camera) m_Camera = engine::Camera::main();
    if (m_Camera) {
        const engine::Transform& view = m_Camera->transform();
        transform().lookAt(transform().position() + view.forward(), view.up());
    }
    decayTimer += engine::Time::deltaTime();
    const float half = decayDuration / 2;
    if (decayTimer >= half) {
        const engine::Color faded = engine::Color::lerp(originalColor, noAlphaColor, (decayTimer - half) / half);
        setColors(faded, faded);
    }
    if (decayTimer >= decayDuration) show(false);
}

// The trailing bar keeps shrinking while it differs, even below the real one (it is drawn under it), but
// never past nothing: a negative width would draw it out to the left of the frame.
void HealthBillboardManager::onFixedUpdate() {
    if (!healthBar || !FollowhealthBar || healthBar->sizeDelta.x == FollowhealthBar->sizeDelta.x) return;
    float& width = FollowhealthBar->sizeDelta.x;
    width = std::max(0.0f, width - engine::Time::deltaTime() * SmoothSpeed);
    x_valueof_Follow = width;
}

void HealthBillboardManager::show(bool shown) { object().setActive(shown); }

void HealthBillboardManager::setColors(const engine::Color& frameAndBar, const engine::Color& follow) {
    if (hud) hud->color = frameAndBar;
    if (bar) bar->color = frameAndBar;
    if (followbar) followbar->color = follow;
}

ENGINE_REGISTER_COMPONENT(HealthBillboardManager);
