/*
 * Holds the walker in a climbing state and lifts it on each physics step spent inside the trigger,
 * then ends the climb and disables its own box on the way out.
 */
#include "player/volumes/edge_climb_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_rigid_body_walker.h"
#include "player/volumes/player_contact.h"

ENGINE_REGISTER_COMPONENT(EdgeClimbTrigger);

void EdgeClimbTrigger::describe(engine::TypeBuilder<EdgeClimbTrigger>& t) {
    t.field("upwardPullForce", &EdgeClimbTrigger::upwardPullForce).field("playerObj", &EdgeClimbTrigger::playerObj);
}

void EdgeClimbTrigger::onTriggerStay(engine::Collider& other) {
    engine::Object* player = player_contact::playerObjectOf(other);
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    if (!walker) return;
    playerObj = player;
    // VelocityChange ignores the body's mass and adds up from step to step: at 0.3, ten steps add
    // 3 m/s upward before gravity.
    if (engine::Rigidbody* body = walker->RigidbodyComponent.get())
        body->addForce(engine::Vector3::up() * upwardPullForce, engine::ForceMode::VelocityChange);
    // Written again on every step, so values set elsewhere in between do not last while the player
    // is inside.
    walker->climbing = true;
    walker->noClimbingSfx = true;
    walker->inputY = 1;
    walker->grounded = true;
    walker->jumpBtn = false;
}

void EdgeClimbTrigger::onTriggerExit(engine::Collider& other) {
    engine::Object* player = player_contact::playerObjectOf(other);
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    // Other colliders leaving must not end the climb or switch the box off.
    if (!walker) return;
    walker->climbing = false;
    walker->noClimbingSfx = false;
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
}
