/*
 * Turns its object about the vertical to follow a camera, looking up the main one when none is
 * set.
 */
#include "game/look_at_cam.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

ENGINE_REGISTER_COMPONENT(LookAtCam);

void LookAtCam::describe(engine::TypeBuilder<LookAtCam>& t) { t.field("cameraToLookAt", &LookAtCam::cameraToLookAt); }

void LookAtCam::onUpdate() {
    if (!cameraToLookAt) cameraToLookAt = engine::Camera::main();
    if (!cameraToLookAt) return;
    engine::Vector3 eye = cameraToLookAt->transform().position();
    // Level with the label, the target cannot tilt it.
    eye.y = transform().position().y;
    transform().lookAt(eye);
    // lookAt points the forward axis at the camera; the half turn points it away.
    transform().rotate(engine::Vector3::up(), 180, engine::Space::World);
}
