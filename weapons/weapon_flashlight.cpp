// The weapon-mounted flashlight: placed with the view, toggled by its button.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "player/player_character.h"
#include "weapons/weapon_behavior.h"

// Copies lightOn to whichever of the three parts the weapon has, so any may be missing.
void WeaponBehavior::showFlashlight() {
    if (lightConeMesh) lightConeMesh->setEnabled(lightOn);
    if (spot) spot->setEnabled(lightOn);
    if (point) point->setEnabled(lightOn);
}

// Placement comes before the button check, so the light follows the view on frames without a press
// too.
void WeaponBehavior::updateFlashlight() {
    if (!useLight) return;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    if (spot && mainCamTransform) {
        engine::Transform& light = spot->transform();
        const PlayerCharacter* body =
            CameraControlComponent ? CameraControlComponent->PlayerCharacterComponent.get() : nullptr;
        const engine::Object* model = body ? body->thirdPersonModel.get() : nullptr;
        // Zoomed counts as first person here: the beam starts at the camera. Otherwise it starts
        // 1.2 units behind the body model, 0.5 above and 0.5 to its right.
        if (!thirdPerson() || zoomed) {
            engine::Quaternion facing = lightBaseObj ? lightBaseObj->transform().rotation() : mainCamTransform->rotation();
            // Multiplied on the right, so the half turn is about the base's own up axis, whatever
            // its tilt.
            if (flipLightFacing) facing = facing * engine::Quaternion::euler(0, 180, 0);
            light.setPositionAndRotation(mainCamTransform->position(), facing);
        } else if (model) {
            const engine::Transform& m = model->transform();
            light.setPositionAndRotation(m.position() - m.forward() * 1.2f + m.up() * 0.5f + m.right() * 0.5f, m.rotation());
        }
    }
    const InputControl* input = InputComponent.get();
    // Both buttons pressed in one frame still toggle once.
    if (!input || !(input->flashlightPress || (useZoomSwitch && input->zoomPress))) return;
    if (otherfx && noammoSnd) {
        otherfx->setVolume(1);
        otherfx->playOneShot(noammoSnd, 1);
    }
    lightOn = !lightOn;
    showFlashlight();
}
