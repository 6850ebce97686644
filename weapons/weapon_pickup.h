#pragma once
// A weapon lying in the world: the use action takes it into the inventory (or tops up
// the reserve of a gun already carried), making room when the player carries the most.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class PlayerWeapons;

class WeaponPickup : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WeaponPickup>& t);
    void onCreate() override;

    void PickUpItem();
    void RemovePickup();
    // Lets stuck arrows fall and hands stuck marks back to the pool before the pickup goes.
    void FreePooledObjects();
    // Removes the pickup after `waitTime` game seconds; start it on this component.
    engine::Routine DestroyWeapon(float waitTime);

    int weaponNumber = 0;
    engine::Ref<engine::Object> weaponObj;
    bool removeOnUse = true;
    int weaponToDrop = 0;
    float removeTime = 0, startTime = 0;
    engine::AssetRef<engine::AudioClip> pickupSound, fullSound;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;

private:
    // Found when first needed: at creation the player may not be there yet.
    PlayerWeapons* playerWeapons();
    int roomMakingSlot() const;
};
