/*
 * Relays a footstep event from an animated body part to the walker's Footsteps, provided that part
 * belongs to the view now shown. The event is dropped if the character, walker or Footsteps
 * reference is missing.
 */
#include "player/body_footfalls.h"

#include "engine/core/object.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_character.h"
#include "player/volumes/footsteps.h"

void BodyFootfalls::describe(engine::TypeBuilder<BodyFootfalls>& t) {
    t.operation("FootstepSfx", &BodyFootfalls::FootstepSfx);
}

void BodyFootfalls::FootstepSfx() {
    const PlayerCharacter* body = object().getComponentInParent<PlayerCharacter>();
    if (!body || !body->FPSWalkerComponent) return;
    // Compares object identity, so one stride does not sound twice when both parts play the clip.
    const bool stepping = body->thirdPersonShown ? &object() == body->thirdPersonModel.get()
                                                 : &object() == body->firstPersonLegs.get();
    if (!stepping) return;
    if (Footsteps* steps = body->FPSWalkerComponent->FootstepsComponent.get()) steps->FootstepSfx();
}

ENGINE_REGISTER_COMPONENT(BodyFootfalls);
