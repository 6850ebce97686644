/*
 * Passes damage received by this object on to the player, found through the main camera unless one
 * is already set.
 */
#include "player/volumes/lean_collider_damage.h"

#include "player/fps_player.h"
#include "player/volumes/player_contact.h"

ENGINE_REGISTER_COMPONENT(LeanColliderDamage);

void LeanColliderDamage::describe(engine::TypeBuilder<LeanColliderDamage>& t) {
    t.field("FPSPlayerComponent", &LeanColliderDamage::FPSPlayerComponent)
        .operation("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::onStart() {
    if (!FPSPlayerComponent) FPSPlayerComponent = player_contact::playerOfMainCamera();
}

// Without a player the damage is dropped; the amount is otherwise passed on unchanged.
void LeanColliderDamage::ApplyDamage(float damage) {
    if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
}
