/*
 * Marks the player as climbing for as long as contact lasts and undoes it on exit. Both callbacks
 * go through climber, which turns the touching collider into the player and keeps playerObj and
 * InputComponent pointing at the same one.
 */
#include "player/volumes/ladder.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/volumes/player_contact.h"

ENGINE_REGISTER_COMPONENT(Ladder);

void Ladder::describe(engine::TypeBuilder<Ladder>& t) {
    t.field("playerObj", &Ladder::playerObj).field("playClimbingAudio", &Ladder::playClimbingAudio);
}

void Ladder::onStart() {
    if (!playerObj) playerObj = player_contact::playerObjectOfMainCamera();
    if (playerObj) InputComponent = playerObj->getComponent<InputControl>();
}

// A different player replaces the stored one together with its input, so crouchHold is not read
// from the former player.
engine::Object* Ladder::climber(const engine::Collider& other) {
    engine::Object* player = player_contact::playerObjectOf(other);
    if (!player) return nullptr;
    if (player != playerObj.get()) {
        playerObj = player;
        InputComponent = player->getComponent<InputControl>();
    }
    return player;
}

// The flags are written again on each call, so a climb resumes here if something else cleared them
// during contact.
void Ladder::onTriggerStay(engine::Collider& other) {
    engine::Object* player = climber(other);
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    if (!walker) return;
    walker->climbing = true;
    if (!playClimbingAudio) walker->noClimbingSfx = true;
    // A crouch press held on the ladder must not count as handled, or it would stop moving the player down.
    if (InputComponent && std::fabs(walker->inputY) < 0.1f && InputComponent->crouchHold) walker->crouchState = false;
}

void Ladder::onTriggerExit(engine::Collider& other) {
    engine::Object* player = climber(other);
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    if (!walker) return;
    walker->climbing = false;
    walker->jumpBtn = false;
    // Leaving at 20.0 stores 20.25, so time since landing is negative for the first quarter
    // second.
    walker->landStartTime = engine::Time::time() + kLandingGrace;
    walker->noClimbingSfx = false;
}
