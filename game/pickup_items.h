#pragma once
// A collectible the player takes by walking into it; the object's tag says what
// it is: "HealthKit", "Coins" or "Weapon" (which gun: the name of its first child).
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

class FPSPlayer;

class PickupItems : public engine::Component {
public:
    // Health a kit never raises the player past.
    static constexpr float kHealthCap = 100;
    static constexpr int kCoinsPerPickup = 50;
    static constexpr int kM4Slot = 16;
    static constexpr int kCarbonSlot = 3;

    static void describe(engine::TypeBuilder<PickupItems>& t);
    void onStart() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    float healthToAdd = 25;
    engine::AssetRef<engine::AudioClip> pickupSound;
    engine::Ref<engine::MeshRenderer> PickItemObject;
    bool flag = true;  // still there to be taken

private:
    // Solid pickups report a collision, trigger volumes an entry: both are a touch.
    void touchedBy(const engine::Object& toucher);
    // Taken when first needed too: a touch can come in the physics step before the start.
    FPSPlayer* player();
    void takeHealthKit(FPSPlayer& player);
    void takeCoins();
    void takeWeapon();
    void playPickupSound() const;
    engine::Routine standUpright();
};
