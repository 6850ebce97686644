/*
 * Gives the player a weapon, or ammo for a gun already owned, from an object in the world. Taking
 * a weapon sets a flag on the WeaponBehavior that the inventory already holds, after another
 * weapon gives way if the inventory is full, and the inventory then runs the selection. Single-use
 * pickups release the objects stuck to them before they are destroyed, either at once or after a
 * timed wait.
 */
#include "weapons/weapon_pickup.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "state/level_events.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/player_weapons.h"
#include "weapons/stuck_objects.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(WeaponPickup);

void WeaponPickup::describe(engine::TypeBuilder<WeaponPickup>& t) {
    t.field("weaponNumber", &WeaponPickup::weaponNumber)
        .field("removeOnUse", &WeaponPickup::removeOnUse)
        .field("pickupSound", &WeaponPickup::pickupSound)
        .field("fullSound", &WeaponPickup::fullSound)
        .operation("PickUpItem", &WeaponPickup::PickUpItem);
}

// Looked up on first need and tried again while null, so a pickup created before the player still
// finds the inventory later.
PlayerWeapons* WeaponPickup::playerWeapons() {
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    return PlayerWeaponsComponent.get();
}

void WeaponPickup::onCreate() {
    PlayerWeapons* inventory = playerWeapons();
    if (!inventory) return;
    if (WeaponBehavior* w = inventory->weapon(weaponNumber)) weaponObj = &w->object();
    engine::Collider* own = object().getComponentInChildren<engine::Collider>();
    engine::Object* player = inventory->playerObj.get();
    if (own && player && player->activeInHierarchy())
        if (auto* capsule = player->getComponent<engine::CapsuleCollider>()) engine::Physics::ignoreCollision(*own, *capsule);
}

// Prefers the current weapon, then searches upward from its slot and then from slot 0: with five
// slots and slot 2 current, 2, 3, 4, 0, 1. Returns -1 when nothing can be dropped. Call it after
// playerWeapons() has succeeded.
int WeaponPickup::roomMakingSlot() const {
    const PlayerWeapons& inventory = *PlayerWeaponsComponent;
    if (const WeaponBehavior* current = inventory.CurrentWeaponBehaviorComponent.get(); current && current->droppable)
        return inventory.currentWeapon;
    const auto droppableAt = [&](int i) {
        const WeaponBehavior* w = inventory.weapon(i);
        return w && w->haveWeapon && w->droppable;
    };
    for (int i = inventory.currentWeapon; i < inventory.slotCount(); ++i)
        if (droppableAt(i)) return i;
    for (int i = 0; i < inventory.slotCount(); ++i)
        if (droppableAt(i)) return i;
    return -1;
}

void WeaponPickup::PickUpItem() {
    PlayerWeapons* inventory = playerWeapons();
    WeaponBehavior* wanted = inventory ? inventory->weapon(weaponNumber) : nullptr;
    if (!wanted) return;
    weaponObj = &wanted->object();
    if (wanted->haveWeapon) {
        if (wanted->ammo < wanted->maxAmmo && removeOnUse && wanted->isGun()) {
            // Adds one clip, capped at the maximum: 50 rounds plus a clip of 30 with a limit of 60
            // gives 60.
            wanted->ammo = std::min(wanted->ammo + wanted->bulletsPerClip, wanted->maxAmmo);
            RemovePickup();
        } else {
            PlayAudioAtPos::PlayClipAt(fullSound, transform().position(), 1, 1, 1, 1, 500);
        }
        return;
    }
    if (inventory->totalWeapons == inventory->maxWeapons && wanted->addsToTotalWeaps) {
        weaponToDrop = roomMakingSlot();
        if (WeaponBehavior* givingWay = inventory->weapon(weaponToDrop)) {
            // A real drop needs a single-use pickup and no weapon marked dropWillDupe. Otherwise
            // the old weapon is just taken away, since dropping it would add a copy to the world.
            if (removeOnUse && !wanted->dropWillDupe && !givingWay->dropWillDupe) {
                inventory->DropWeapon(weaponToDrop);
            } else {
                givingWay->haveWeapon = false;
                givingWay->dropWillDupe = false;
            }
        }
    }
    wanted->haveWeapon = true;
    wanted->dropWillDupe = !removeOnUse;
    // Runs on the inventory because this object may be destroyed a few lines below, before the
    // switch is finished.
    inventory->startRoutine(inventory->SelectWeapon(weaponNumber, false, false));
    inventory->UpdateTotalWeapons();
    level_events::record("pickup: weapon ", weaponNumber, " from ", object().name());
    RemovePickup();
}

void WeaponPickup::RemovePickup() {
    PlayAudioAtPos::PlayClipAt(pickupSound, transform().position(), 1, 1, 1, 1, 500);
    if (!removeOnUse) return;
    // Must come before the destroy, or the stuck objects could go with the pickup.
    FreePooledObjects();
    object().world().destroy(object());
}

void WeaponPickup::FreePooledObjects() {
    releaseStuckObjects(object());
}

engine::Routine WeaponPickup::DestroyWeapon(float waitTime) {
    startTime = engine::Time::time();
    removeTime = waitTime;
    while (engine::Time::time() <= startTime + waitTime) co_await engine::nextFrame();
    FreePooledObjects();
    object().world().destroy(object());
}
