// Auto-fire: with the setting on, a crosshair resting on a soldier's body part fires.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "weapons/weapon_behavior.h"

using engine::Time;

namespace {
constexpr float kDwell = 0.1f;
}

void WeaponBehavior::onLateUpdate() {
    if (Time::timeScale() <= 0 || Time::deltaTime() <= 0 || Time::smoothDeltaTime() <= 0 || !mainCamTransform ||
        !playerObj)
        return;
    updatePose();
    // In third person the ray starts near the player, so that things between camera and player are
    // not struck: at a distance of 4 it begins 3.6 ahead of the camera, and range counts from
    // there.
    playerProjDist = 0.9f * engine::Vector3::distance(playerObj->transform().position(), mainCamTransform->position());
    engine::RaycastHit hit;
    const engine::Vector3 forward = mainCamTransform->forward();
    if (!engine::Physics::raycast(mainCamTransform->position() + forward * playerProjDist, forward, hit, range,
                                  kFinalMask))
        return;
    engine::Image* crosshair = FPSPlayerComponent ? FPSPlayerComponent->crosshairUiImage.get() : nullptr;
    if (crosshair) crosshair->color = engine::Color::white();
    const engine::Object& struck = hit.collider->object();
    const bool bodyPart = struck.compareTag("Flesh") && struck.getComponent<LocationDamage>();
    if (!bodyPart) {
        // Resting on anything else starts the dwell again.
        timet = 0;
        return;
    }
    // Tested this late, the setting does not stop the crosshair and timer resets above.
    if (!GameController::autofireflag) return;
    timet += Time::deltaTime();
    // With frames of 0.03 seconds the sum is 0.09 after three and 0.12 after four, so the fourth
    // frame on target fires.
    if (timet > kDwell) Fire();
}
