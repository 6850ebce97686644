#include "weapons/player_walker.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"

FPSRigidBodyWalker* mainCameraWalker() {
    engine::Camera* camera = engine::Camera::main();
    CameraControl* control = camera ? camera->object().getComponent<CameraControl>() : nullptr;
    if (!control) return nullptr;
    // The controller fills its walker when it starts; before that its player object says who it is.
    if (control->FPSWalkerComponent) return control->FPSWalkerComponent.get();
    return control->playerObj ? control->playerObj->getComponent<FPSRigidBodyWalker>() : nullptr;
}
