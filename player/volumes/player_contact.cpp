/*
 * Finds the player in two ways: from a collider that touched something, or from the main camera's
 * control. Each lookup gives null as soon as a link is missing.
 */
#include "player/volumes/player_contact.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_player.h"

namespace player_contact {

engine::Object* playerObjectOf(const engine::Collider& collider) {
    engine::Object& own = collider.object();
    if (own.compareTag(kPlayerTag)) return &own;
    // An untagged collider still counts when the body that carries it is tagged, and the body's
    // object is then returned, not the collider's.
    engine::Rigidbody* body = collider.attachedRigidbody();
    if (body && body->object().compareTag(kPlayerTag)) return &body->object();
    return nullptr;
}

engine::Object* playerObjectOfMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    CameraControl* control = camera ? camera->object().getComponent<CameraControl>() : nullptr;
    return control ? control->playerObj.get() : nullptr;
}

FPSPlayer* playerOfMainCamera() {
    engine::Object* player = playerObjectOfMainCamera();
    return player ? player->getComponent<FPSPlayer>() : nullptr;
}

}  // namespace player_contact
