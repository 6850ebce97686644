// Contacts of the player's body: riding moving platforms and elevators, and the
// capsule's own steepness test against what it touches.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/volumes/moving_elevator.h"
#include "player/volumes/moving_platform.h"

using engine::Vector3;

namespace {

bool carriesPlayer(const engine::Object& other) {
    return other.getComponent<MovingPlatform>() || other.getComponent<MovingElevator>();
}

}  // namespace

// The cut is the height of the centre of the capsule's lower cap: with the bottom at 2.0 and a
// radius of 0.4, points under 2.4 count. Touches further up the body are left out. Without a
// capsule a radius of 0.5 is used.
bool FPSRigidBodyWalker::contactBelowFeet(const Vector3& point) const {
    const float r = capsule ? capsule->radius() : 0.5f;
    return point.y < capsuleBottom() + r;
}

// Boards a carrier on first touch. A player already riding is not handed to a second carrier until
// detached. One contact is enough, but it must be both under the feet and less than 70 degrees
// from up, so brushing a platform's side does not attach.
void FPSRigidBodyWalker::onCollisionEnter(const engine::Collision& collision) {
    if (playerParented || !collision.object || !carriesPlayer(*collision.object)) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (contactBelowFeet(contact.point) && Vector3::angle(contact.normal, worldUp_) < 70) {
            attachTo(*collision.object);
            return;
        }
    }
}

void FPSRigidBodyWalker::onCollisionStay(const engine::Collision& collision) {
    const float r = capsule ? capsule->radius() : 0.5f;
    bool below = false;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (!contactBelowFeet(contact.point)) continue;
        // The first point below the feet overwrites the value left by an earlier call, and later
        // points can only lower it.
        lowpos = below ? std::min(lowpos, contact.point.y) : contact.point.y;
        below = true;
    }
    // front() below needs at least one contact. With none, capsuleTooSteep keeps its last value.
    if (collision.contacts.empty()) return;
    const bool steep = Vector3::angle(collision.contacts.front().normal, worldUp_) > static_cast<float>(slopeLimit);
    // Contacts never reach below the capsule's own bottom, so "steep" is judged on its lower cap.
    capsuleTooSteep = steep && !inWater && below && lowpos < capsuleBottom() + r;
}

void FPSRigidBodyWalker::onCollisionExit(const engine::Collision& collision) {
    // Only the end of contact with the platform being ridden undoes the parenting; the resets
    // below run for any contact that ends.
    if (playerParented && collision.object && collision.object == platform_.get()) detachFromPlatform();
    parentState = false;
    inWater = false;
    capsuleTooSteep = false;
    lowpos = transform().position().y;
}

// Player and camera each become children of the carrier, so its movement takes both along. The
// camera's scale is set after the parenting because a local scale is relative to the parent.
void FPSRigidBodyWalker::attachTo(engine::Object& platform) {
    engine::Transform& carrier = platform.transform();
    transform().setParent(&carrier);
    if (CameraObj) {
        CameraObj->transform().setParent(&carrier);
        CameraObj->transform().setLocalScale(Vector3::one());
    }
    platform_ = &platform;
    playerParented = parentState = true;
}

// The player goes back under mainObj only if that is another object than its own and
// removePrefabRoot is not set; otherwise it goes to the scene root. An object must not become its
// own parent. parentState is left to onCollisionExit, which clears it right after this call.
void FPSRigidBodyWalker::detachFromPlatform() {
    const bool rootReleased = FPSPlayerComponent && FPSPlayerComponent->removePrefabRoot;
    const bool ownRoot = mainObj && mainObj.get() != &object() && !rootReleased;
    transform().setParent(ownRoot ? &mainObj->transform() : nullptr);
    if (CameraObj) {
        CameraObj->transform().setParent(nullptr);
        CameraObj->transform().setLocalScale(Vector3::one());
    }
    platform_.reset();
    playerParented = false;
}
