/*
 * Shows a fading marker for each recent attacker and keeps it turned to the attacker's bearing.
 * showToward picks or makes a marker and starts its life; onLateUpdate then ages the live ones,
 * places them through place, and hides those whose time is up. Hidden markers stay in the list
 * with their objects, so later hits can take them over.
 */
#include "platform/damage_indicator/damage_indicator_hud.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/damage_indicator/attacker_bearing.h"

namespace platform {

void DamageIndicatorHud::describe(engine::TypeBuilder<DamageIndicatorHud>& t) {
    t.field("viewCamera", &DamageIndicatorHud::viewCamera)
        .field("markerSprite", &DamageIndicatorHud::markerSprite)
        .field("markerColor", &DamageIndicatorHud::markerColor)
        .field("markerSize", &DamageIndicatorHud::markerSize)
        .field("radius", &DamageIndicatorHud::radius)
        .field("showSeconds", &DamageIndicatorHud::showSeconds);
}

void DamageIndicatorHud::onEnable() { setDamageIndicator(this); }

// Another indicator may have been installed since, and that one has to stay.
void DamageIndicatorHud::onDisable() {
    if (damageIndicator() == this) setDamageIndicator(nullptr);
}

void DamageIndicatorHud::showToward(engine::Object& attacker) {
    Marker& marker = markerFor(attacker);
    marker.attacker = &attacker;
    marker.lastPosition = attacker.transform().position();
    marker.age = 0;
    marker.live = true;
    if (marker.image) marker.image->object().setActive(true);
    // Placed at once, since a reused marker still has the position and faded colour of its last
    // use.
    if (engine::Camera* camera = viewCamera ? viewCamera.get() : engine::Camera::main()) place(marker, *camera);
}

// A second hit from the same attacker restarts its marker; spent markers are reused.
DamageIndicatorHud::Marker& DamageIndicatorHud::markerFor(engine::Object& attacker) {
    // The whole list is searched for the attacker's own live marker first; taking a free one
    // earlier could give one attacker two markers.
    for (Marker& m : markers_)
        if (m.live && m.attacker.get() == &attacker) return m;
    for (Marker& m : markers_)
        if (!m.live && m.image) return m;
    engine::Object& markerObject = object().world().createObject("Damage Marker", &object().scene());
    markerObject.transform().setParent(&transform(), false);
    auto* rect = markerObject.addComponent<engine::RectTransform>();
    rect->sizeDelta = markerSize;
    auto* image = markerObject.addComponent<engine::Image>();
    image->sprite = markerSprite;
    image->raycastTarget = false;
    // The reference holds only until the list grows again, so callers use it straight away and
    // don't store it.
    return markers_.emplace_back(Marker{{}, {}, image, rect});
}

void DamageIndicatorHud::place(Marker& marker, const engine::Camera& camera) {
    if (marker.attacker) marker.lastPosition = marker.attacker->transform().position();
    // Bearing 0 is up and positive is right, so sine gives x and cosine gives y: at radius 180, a
    // bearing of 90 degrees lands at (180, 0).
    const float radians = attackerBearing(camera.transform(), marker.lastPosition) * engine::mathf::deg2Rad;
    if (marker.rect) marker.rect->anchoredPosition = {radius * std::sin(radians), radius * std::cos(radians)};
    if (marker.image) {
        // The colour is set afresh before fading, or the factor would compound from frame to
        // frame. With alpha 0.85 and 1.5 seconds to show, an age of 0.75 gives 0.425.
        marker.image->color = markerColor;
        marker.image->color.a *= engine::mathf::clamp01(1 - marker.age / showSeconds);
    }
}

void DamageIndicatorHud::onLateUpdate() {
    engine::Camera* camera = viewCamera ? viewCamera.get() : engine::Camera::main();
    for (Marker& m : markers_) {
        if (!m.live) continue;
        m.age += engine::Time::deltaTime();
        // A marker whose image is gone is retired too, and markerFor then passes it over.
        if (m.age >= showSeconds || !m.image) {
            m.live = false;
            if (m.image) m.image->object().setActive(false);
            continue;
        }
        if (camera) place(m, *camera);
    }
}

}  // namespace platform
