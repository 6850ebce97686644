#pragma once
// Ammunition for one weapon, taken with the use action; a grenade type picked up this
// way becomes owned and goes to hand.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayerWeapons;
class WeaponBehavior;

class AmmoPickup : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AmmoPickup>& t);
    void onCreate() override;
    void PickUpItem();

    int weaponNumber = 0;
    int ammoToAdd = 1;
    bool removeOnUse = true;
    int objectPoolIndex = 0;  // 0: destroyed when taken; else the pool entry it returns to
    engine::AssetRef<engine::AudioClip> pickupSound, fullSound;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;

private:
    // Found when first needed: at creation the player may not be there yet.
    PlayerWeapons* playerWeapons();
};
