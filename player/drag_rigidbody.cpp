/*
 * Lets the player pick up a loose rigid body by holding the use input, carry it in front of the
 * view, and throw or drop it. Each frame onUpdate checks whether a grab is allowed and casts a
 * ray; a hit on a non-kinematic body is tied by a spring joint to an invisible kinematic anchor.
 * The DragObject routine then moves that anchor along the aim until the hold ends, the body is
 * thrown, or it gets too far away. The body's own drag values are saved on taking hold and put
 * back by DropObject, which a collision with the player can also call.
 */
#include "player/drag_rigidbody.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/camera.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/weapon_behavior.h"
#include "weapons/varied_pitch.h"

ENGINE_REGISTER_COMPONENT(DragRigidbody);

using engine::Time;
using engine::Vector3;

namespace {
// A time stamp from before the clock starts, so that the failed try does not count as a recent
// release.
constexpr float kForgottenRelease = -8;
// Bodies lighter than a kilogram are thrown as if they weighed this much.
constexpr float kLightThrowMass = 0.5f;
}  // namespace

void DragRigidbody::describe(engine::TypeBuilder<DragRigidbody>& t) {
    using D = DragRigidbody;
    t.field("spring", &D::spring)
        .field("damper", &D::damper)
        .field("drag", &D::drag)
        .field("angularDrag", &D::angularDrag)
        .field("distance", &D::distance)
        .field("reachDistance", &D::reachDistance)
        .field("throwForce", &D::throwForce)
        .field("attachToCenterOfMass", &D::attachToCenterOfMass)
        .field("dropOnPlayerCollision", &D::dropOnPlayerCollision)
        .field("layersToDrag", &D::layersToDrag);
}

void DragRigidbody::onStart() {
    FPSWalkerComponent = object().getComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = object().getComponent<FPSPlayer>();
    InputComponent = object().getComponent<InputControl>();
    const FPSPlayer* player = FPSPlayerComponent.get();
    // The player's own camera comes first, the main camera second. With neither, the pointer stays
    // unset and mayGrab refuses.
    if (player && player->MainCamera_) mainCamTransform = &player->MainCamera_->transform();
    else if (engine::Camera* main = engine::Camera::main()) mainCamTransform = &main->transform();
    // Worked out once here, so later changes to reachDistance have no effect. A reach of 3 with
    // playerHeightMod 0.5 and a capsule of 2 becomes 3 / (1 - 0.25) = 4.
    reachDistanceAmt = reachDistance;
    if (const FPSRigidBodyWalker* walker = FPSWalkerComponent.get(); walker && walker->standingCapsuleheight > 0)
        reachDistanceAmt = reachDistance / (1 - walker->playerHeightMod / walker->standingCapsuleheight);
}

Vector3 DragRigidbody::aimDirection() const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    const CameraControl* camera = player ? player->CameraControlComponent.get() : nullptr;
    const WeaponBehavior* weapon = player ? player->WeaponBehaviorComponent.get() : nullptr;
    if ((camera && camera->thirdPersonActive) || !weapon) return mainCamTransform->forward();
    return weapon->weaponLookDirection;
}

// Rays and distances are measured from the camera, which in third person stands behind the player;
// callers add this to the reach to make up for it.
float DragRigidbody::zoomDistance() const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    const CameraControl* camera = player ? player->CameraControlComponent.get() : nullptr;
    return camera ? camera->zoomDistance : 0;
}

// dragState blocks a second grab during a carry, and pressButtonUpState blocks one after a carry
// or a miss under the same hold.
bool DragRigidbody::mayGrab() const {
    const InputControl* input = InputComponent.get();
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (!input || !player || !mainCamTransform || !input->useHold || dragState) return false;
    const float now = Time::time();
    return now >= player->usePressTime + kHoldSeconds && now >= player->useReleaseTime + kHoldSeconds &&
           !player->pressButtonUpState && !player->zoomed && player->hitPoints >= 1;
}

void DragRigidbody::onUpdate() {
    if (!mayGrab()) return;
    FPSPlayer& player = *FPSPlayerComponent;
    dragDirRayCast = aimDirection();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(mainCamTransform->position(), dragDirRayCast, hit, reachDistanceAmt + zoomDistance(),
                                  layersToDrag, engine::QueryTriggers::Ignore)) {
        // Nothing to carry: no further try until the use input is let go.
        player.pressButtonUpState = true;
        player.useReleaseTime = kForgottenRelease;
        return;
    }
    // Unlike a miss, hitting something that cannot be carried does not block further tries, so the
    // player can keep holding and sweep the aim onto a body.
    if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
    grab(*hit.rigidbody, hit.point, hit.distance);
}

// Created on the first grab and reused afterwards. The anchor is kinematic so that the pull of the
// carried body cannot move it; only DragObject does.
engine::SpringJoint& DragRigidbody::joint() {
    if (!springJoint) {
        engine::Object& anchor = object().world().createObject("Rigidbody dragger");
        anchor.addComponent<engine::Rigidbody>()->setIsKinematic(true);
        springJoint = anchor.addComponent<engine::SpringJoint>();
    }
    return *springJoint;
}

void DragRigidbody::grab(engine::Rigidbody& body, Vector3 point, float hitDistance) {
    engine::SpringJoint& j = joint();
    engine::Transform& anchor = j.transform();
    // The anchor has to be in place before its local joint point is computed. Both joint points
    // stand for the same world position, so the spring starts unstretched.
    anchor.setPosition(point);
    j.connect(&body);
    const Vector3 held = attachToCenterOfMass ? body.worldCenterOfMass() : point;
    j.setAnchor(anchor.inverseTransformPoint(held));
    j.setConnectedAnchor(body.transform().inverseTransformPoint(held));
    j.setSpring(spring);
    j.setDamper(damper);
    j.setDistanceRange(0, distance);
    startRoutine("DragObject", DragObject(hitDistance));
}

// Checked again every frame of the carry. A missing connected body, whether dropped on a collision
// or destroyed, also ends it.
bool DragRigidbody::mayCarry() const {
    const InputControl* input = InputComponent.get();
    const FPSPlayer* player = FPSPlayerComponent.get();
    const engine::Rigidbody* body = springJoint ? springJoint->connectedBody() : nullptr;
    // The same bound as the grab's: a grab made on the very frame the hold became long enough must
    // not end on that frame. A body that turned kinematic (an explosive that went off) is no loose body.
    return input && player && input->useHold && Time::time() >= player->usePressTime + kHoldSeconds && body &&
           !body->isKinematic() && !player->zoomed && player->hitPoints > 0;
}

void DragRigidbody::takeHold(engine::Rigidbody& body) {
    // Saves the body's drags only once per carry; a second call would otherwise store the carrying
    // values as the originals.
    if (!dragState) {
        oldDrag = body.drag();
        oldAngularDrag = body.angularDrag();
        dragState = true;
    }
    if (!body.useGravity()) {
        // A hanging or floating body comes loose with its own sound.
        if (auto* sound = body.object().getComponent<engine::AudioSource>(); sound && sound->enabled()) {
            setVariedPitch(*sound, 0.75f);
            sound->play();
        }
        // Gravity stays on after the drop, since DropObject restores only the two drags.
        body.setUseGravity(true);
    }
    body.setDrag(drag);
    body.setAngularDrag(angularDrag);
}

// The distance d at which the body was hit is kept for the whole carry, so the anchor swings with
// the aim at a constant range.
engine::Routine DragRigidbody::DragObject(float d) {
    takeHold(*springJoint->connectedBody());
    // The body may be destroyed while it is carried: it is looked up afresh every frame.
    while (mayCarry()) {
        engine::Rigidbody& body = *springJoint->connectedBody();
        dragDirRay = aimDirection();
        const Vector3 from = mainCamTransform->position();
        engine::Transform& anchor = springJoint->transform();
        anchor.setPosition(from + dragDirRay * d);
        if (InputComponent->firePress) {
            // Scaling by mass gives heavy and light bodies the same speed: throwForce 5 on 10 kg
            // is an impulse of 50, or 5 m/s. The break leads straight to DropObject, so the body
            // flies with its own drag.
            const float mass = body.mass() >= 1 ? body.mass() : kLightThrowMass;
            body.addForceAtPosition(dragDirRay * (throwForce * mass), anchor.position(), engine::ForceMode::Impulse);
            // Soldiers hear a throw as they hear a shot.
            if (WeaponBehavior* weapon = FPSPlayerComponent->WeaponBehaviorComponent.get())
                weapon->shootStartTime = Time::time();
            break;
        }
        if (Vector3::distance(body.transform().position(), from) > kLoseReach * (reachDistanceAmt + zoomDistance())) break;
        if (FPSWalkerComponent) FPSWalkerComponent->holdingObject = true;
        co_await engine::nextFrame();
    }

    // Still connected means the carry ended here and the drags must be restored. Otherwise the
    // body is gone or already dropped, and only the walker needs telling.
    if (springJoint && springJoint->connectedBody()) {
        DropObject();
    } else if (FPSWalkerComponent) {
        FPSWalkerComponent->holdingObject = false;
        FPSWalkerComponent->dropTime = Time::time();
    }
    dragState = false;
    // Without this the same hold would grab the body again right after a throw or drop.
    if (FPSPlayer* player = FPSPlayerComponent.get()) player->pressButtonUpState = true;
}

void DragRigidbody::DropObject() {
    if (FPSWalkerComponent) {
        FPSWalkerComponent->holdingObject = false;
        FPSWalkerComponent->dropTime = Time::time();
    }
    if (springJoint) {
        // The drags go back before the joint is disconnected, because afterwards the body can no
        // longer be reached through it.
        if (engine::Rigidbody* body = springJoint->connectedBody()) {
            body->setDrag(oldDrag);
            body->setAngularDrag(oldAngularDrag);
        }
        springJoint->disconnect();
    }
    dragState = false;
}

void DragRigidbody::onCollisionStay(const engine::Collision& collision) {
    if (!dropOnPlayerCollision || !springJoint || !collision.rigidbody) return;
    // Only the carried body counts; touching other bodies does not end the carry. DragObject
    // notices the empty joint when it next resumes, and finishes.
    if (collision.rigidbody == springJoint->connectedBody()) DropObject();
}
