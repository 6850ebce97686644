/*
 * Tops up one weapon's ammunition when the pickup is used. Creation looks up the inventory and
 * weapon if the player already exists, and PickUpItem repeats the lookup while no weapon is held,
 * so the pickup may be created before the player. A successful use adds rounds, may hand over the
 * weapon, then recycles or destroys the object unless removeOnUse is off.
 */
#include "weapons/ammo_pickup.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "state/level_events.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/player_weapons.h"
#include "weapons/stuck_objects.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(AmmoPickup);

void AmmoPickup::describe(engine::TypeBuilder<AmmoPickup>& t) {
    t.field("weaponNumber", &AmmoPickup::weaponNumber)
        .field("ammoToAdd", &AmmoPickup::ammoToAdd)
        .field("removeOnUse", &AmmoPickup::removeOnUse)
        .field("objectPoolIndex", &AmmoPickup::objectPoolIndex)
        .field("pickupSound", &AmmoPickup::pickupSound)
        .field("fullSound", &AmmoPickup::fullSound)
        .operation("PickUpItem", &AmmoPickup::PickUpItem);
}

PlayerWeapons* AmmoPickup::playerWeapons() {
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    return PlayerWeaponsComponent.get();
}

void AmmoPickup::onCreate() {
    PlayerWeapons* inventory = playerWeapons();
    if (!inventory) return;
    WeaponBehaviorComponent = inventory->weapon(weaponNumber);
    engine::Collider* own = object().getComponentInChildren<engine::Collider>();
    engine::Object* player = inventory->playerObj.get();
    if (own && player)
        if (auto* capsule = player->getComponent<engine::CapsuleCollider>()) engine::Physics::ignoreCollision(*own, *capsule);
}

void AmmoPickup::PickUpItem() {
    if (!WeaponBehaviorComponent && playerWeapons()) WeaponBehaviorComponent = playerWeapons()->weapon(weaponNumber);
    WeaponBehavior* w = WeaponBehaviorComponent.get();
    if (!w) return;
    // A full weapon leaves the pickup in place, so it can be used again later.
    if (w->ammo >= w->maxAmmo) {
        PlayAudioAtPos::PlayClipAt(fullSound, transform().position(), 1, 1, 1, 1, 500);
        return;
    }
    // The sum is capped: 25 rounds plus 10 with a maximum of 30 gives 30, and the other 5 are
    // lost.
    w->ammo = std::min(w->ammo + ammoToAdd, w->maxAmmo);
    level_events::record("pickup: ", ammoToAdd, " rounds from ", object().name());
    PlayAudioAtPos::PlayClipAt(pickupSound, transform().position(), 1, 1, 1, 1, 500);
    PlayerWeapons* inventory = playerWeapons();
    // While haveWeapon stays set, further pickups of this kind only add rounds and don't switch
    // weapons.
    if (!w->doReload && !w->nonReloadWeapon && !w->haveWeapon && inventory) {
        w->haveWeapon = true;
        inventory->startRoutine(inventory->SelectWeapon(weaponNumber, false, false));
    }
    if (!removeOnUse) return;
    // Has to come before the removal below, while the object is still in place.
    releaseStuckObjects(object());
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    // A non-zero index without a pool instance also falls through to destroy.
    if (objectPoolIndex != 0 && pool)
        pool->RecyclePooledObj(objectPoolIndex, &object());
    else
        object().world().destroy(object());
}
