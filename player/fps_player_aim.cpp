// The zoom (aim) state, the hit marker and the crosshair.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"

using engine::Time;

namespace {
constexpr float kHitmarkerSeconds = 0.3f;
constexpr float kHitmarkerAlpha = 0.7f;
}  // namespace

// A press toggles; a release ends the zoom only after it was held past zoomDelay,
// so the aiming component's hold, toggle and both modes all come from that delay.
void FPSPlayer::updateZoom(const InputControl& input) {
    const float now = Time::time();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool cannotAim = walker && (walker->proneMove || walker->hideWeapon);
    // Prone movement or a hidden weapon counts as a release even with the button down, so a button
    // still held afterwards toggles again. blockState is cleared here only once the button is up.
    if (input.zoomHold && !blockState && !cannotAim) {
        if (!zoomStartState) {
            zoomStart = now;
            zoomStartState = true;
            zoomEndState = false;
            zoomed = !zoomed;
        }
    } else {
        if (!input.zoomHold) blockState = false;
        if (!zoomEndState) {
            zoomEnd = now;
            zoomEndState = true;
            zoomStartState = false;
            // With zoomDelay 0.4, a press at 10.0 that zooms in stays zoomed if released at 10.2
            // and ends at 10.6. At time scale 0.35 the limit is 0.14.
            if (now - zoomStart > zoomDelay * Time::timeScale()) zoomed = false;
        }
    }
    // Runs after the toggle and undoes it. As zoomStartState is cleared too, a button still held
    // on getting up zooms in on the next update.
    if (walker && walker->prone) {
        zoomEndState = true;
        zoomStartState = false;
        zoomed = false;
    }
    // zoomBtnState remembers the last state, so zoomStopTime is stamped once, on the update that
    // finds the zoom ended.
    if (!zoomed) {
        if (!zoomBtnState) {
            zoomStopTime = now;
            zoomBtnState = true;
        }
    } else {
        zoomBtnState = false;
    }
}

// Clearing the flag lets a second hit inside the display window play its sound again.
void FPSPlayer::UpdateHitTime() {
    hitTime = Time::time();
    hitMarkerState = false;
}

void FPSPlayer::UpdateHitmarker() {
    // A hit at 5.0 shows the marker until 5.3; hitMarkerState limits the sound to one per hit.
    if (Time::time() < hitTime + kHitmarkerSeconds) {
        if (hitMarkerState) return;
        showHitmarker(true);
        playOnce(hitmarkfx, hitMarker);
        hitMarkerState = true;
    } else {
        hitMarkerState = false;
        showHitmarker(false);
    }
}

// The marker's children carry further images that show and hide with it.
void FPSPlayer::showHitmarker(bool shown) {
    for (const engine::Ref<engine::Image>& image : hitmarkerImages_)
        if (image) image->setEnabled(shown);
}

void FPSPlayer::updateCrosshairColor() {
    reticleColor.a = crosshairEnabled ? initialReticleColor.a : 0;
    if (crosshairUiImage) crosshairUiImage->color = reticleColor;
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    // Recorded even without an image, since restoreAimingReticle relies on it.
    crosshairTextureState = !reticleType;
    if (!crosshairUiImage) return;
    crosshairUiImage->sprite = reticleType ? aimingReticle : pickupTex;
    crosshairUiImage->color = reticleType ? reticleColor : pickupReticleColor;
}

void FPSPlayer::restoreAimingReticle() {
    if (crosshairTextureState) UpdateReticle(true);
}

void FPSPlayer::placeCrosshair() {
    camCrosshairPos = {0.5f, 0.5f, 0};
    // Equal minimum and maximum anchors pin both widgets to the centre at any screen size.
    const engine::Vector2 anchor{camCrosshairPos.x, camCrosshairPos.y};
    for (engine::RectTransform* rect : {crosshairUiRect.get(), hitmarkerUiRect.get()})
        if (rect) rect->setAnchors(anchor, anchor);
    if (hitmarkerUiImage)
        hitmarkerUiImage->color = {hitmarkerColor.r, hitmarkerColor.g, hitmarkerColor.b, kHitmarkerAlpha};
}
