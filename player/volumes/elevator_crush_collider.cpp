/*
 * Kills the player on contact, with fxPlayed as the latch that the two trigger callbacks share: an
 * entry sets it along with the time, and a late enough exit clears it.
 */
#include "player/volumes/elevator_crush_collider.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "player/fps_player.h"
#include "player/volumes/player_contact.h"
#include "weapons/play_audio_at_pos.h"

ENGINE_REGISTER_COMPONENT(ElevatorCrushCollider);

void ElevatorCrushCollider::describe(engine::TypeBuilder<ElevatorCrushCollider>& t) {
    t.field("squishSnd", &ElevatorCrushCollider::squishSnd)
        .field("fxPlayed", &ElevatorCrushCollider::fxPlayed)
        .field("crushTime", &ElevatorCrushCollider::crushTime);
}

void ElevatorCrushCollider::onTriggerEnter(engine::Collider& other) {
    // The latch holds back the damage as well as the sound.
    if (fxPlayed) return;
    engine::Object* playerObject = player_contact::playerObjectOf(other);
    auto* player = playerObject ? playerObject->getComponent<FPSPlayer>() : nullptr;
    if (!player) return;
    // One point above the maximum, so a full bar is exceeded too: a maximum of 100 gives a hit of
    // 101.
    player->ApplyDamage(player->maximumHitPoints + 1, nullptr, false);
    if (squishSnd) PlayAudioAtPos::PlayClipAt(squishSnd, playerObject->transform().position(), 0.75f, 1, 1, 1, 500);
    crushTime = engine::Time::time();
    fxPlayed = true;
}

void ElevatorCrushCollider::onTriggerExit(engine::Collider& other) {
    if (!fxPlayed || !player_contact::playerObjectOf(other)) return;
    // After a crush at 10.0, an exit at 10.4 keeps the latch and one at 11.2 clears it.
    if (engine::Time::time() - crushTime > kRearmDelay) fxPlayed = false;
}
