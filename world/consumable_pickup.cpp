#include "world/consumable_pickup.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/fps_player.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/stuck_objects.h"

namespace {
constexpr float kPickupVolume = 0.75f;
}

void ConsumablePickup::describe(engine::TypeBuilder<ConsumablePickup>& t) {
    t.field("removeOnUse", &ConsumablePickup::removeOnUse)
        .field("pickupSound", &ConsumablePickup::pickupSound)
        .field("fullSound", &ConsumablePickup::fullSound);
}

void ConsumablePickup::onStart() {
    FPSPlayerComponent = FPSPlayer::Instance_.get();
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    playerObj = &player->object();
    auto* capsule = player->object().getComponent<engine::CapsuleCollider>();
    if (!capsule) return;
    for (engine::Collider* own : object().getComponents<engine::Collider>())
        if (!own->isTrigger()) engine::Physics::ignoreCollision(*own, *capsule);
}

void ConsumablePickup::taken() {
    PlayAudioAtPos::PlayClipAt(pickupSound, transform().position(), kPickupVolume, 1, 1, 1, 500);
    if (!removeOnUse) return;
    releaseStuckObjects(object());
    object().world().destroy(object());
}

void ConsumablePickup::refused() {
    PlayAudioAtPos::PlayClipAt(fullSound, transform().position(), kPickupVolume, 1, 1, 1, 500);
}

void ConsumablePickup::satisfy(const Need& need, int toRemove, int healthToRestore) {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || object().destroyPending()) return;
    const float points = player->*need.points;
    if (!(player->*need.used) || points <= 0) {
        refused();
        return;
    }
    (player->*need.update)(-std::min(static_cast<float>(toRemove), points));
    player->HealPlayer(static_cast<float>(healthToRestore));
    taken();
}
