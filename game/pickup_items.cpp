#include "game/pickup_items.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "player/fps_player.h"
#include "player/health_text.h"
#include "state/level_events.h"
#include "state/pref_keys.h"
#include "state/pref_store.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/player_weapons.h"

ENGINE_REGISTER_COMPONENT(PickupItems);

namespace {

constexpr float kStandUpDelay = 0.5f;
// The gun's model goes at once; the object lingers so its sound is not cut short.
constexpr float kWeaponRemoveDelay = 0.5f;
const engine::Color kHealthNoticeColor = engine::Color::green();
const engine::Color kCoinsNoticeColor = engine::Color::blue();

void notify(const std::string& message, const engine::Color& color) {
    GameController* level = GameController::Instance_.get().get();
    engine::Text* notice = level ? level->NotifcationText.get() : nullptr;
    if (!notice) return;
    notice->setText(message);
    notice->color = color;
    // Switched on here: content may hide it again a while later.
    notice->object().setActive(true);
}

}  // namespace

void PickupItems::describe(engine::TypeBuilder<PickupItems>& t) {
    t.field("FPSPlayerComponent", &PickupItems::FPSPlayerComponent)
        .field("healthToAdd", &PickupItems::healthToAdd)
        .field("pickupSound", &PickupItems::pickupSound)
        .field("PickItemObject", &PickupItems::PickItemObject)
        .field("flag", &PickupItems::flag);
}

void PickupItems::onStart() {
    player();
    startRoutine(standUpright());
}

FPSPlayer* PickupItems::player() {
    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::Instance_.get();
    return FPSPlayerComponent.get();
}

// The models lie along their own z axis; standing them up also turns the spin of a
// RotatePickUp (about the local backward axis) into a turn about the vertical.
engine::Routine PickupItems::standUpright() {
    co_await engine::waitSeconds(kStandUpDelay);
    transform().setRotation(engine::Quaternion::euler(90, 0, 0));
}

void PickupItems::onCollisionEnter(const engine::Collision& collision) {
    if (collision.object) touchedBy(*collision.object);
}

void PickupItems::onTriggerEnter(engine::Collider& other) { touchedBy(other.object()); }

void PickupItems::touchedBy(const engine::Object& toucher) {
    if (!flag || !toucher.compareTag("Player")) return;
    if (object().compareTag("HealthKit")) {
        if (FPSPlayer* taker = player()) takeHealthKit(*taker);
    } else if (object().compareTag("Coins")) {
        takeCoins();
    } else if (object().compareTag("Weapon")) {
        takeWeapon();
    }
}

// A kit stays where it lies while the player cannot use it (at the cap or dead), so
// it is not wasted on a touch in passing.
void PickupItems::takeHealthKit(FPSPlayer& player) {
    if (player.dead() || player.hitPoints >= std::min(kHealthCap, player.maximumHitPoints)) return;
    flag = false;
    player.HealPlayer(healthToAdd, false);
    if (player.hitPoints > kHealthCap) {
        player.hitPoints = kHealthCap;
        for (const auto& readout : {player.HealthText1, player.HealthText2})
            if (readout) readout->healthGui = kHealthCap;
    }
    playPickupSound();
    level_events::record("pickup: health kit, ", player.hitPoints, " health");
    notify("Health +20", kHealthNoticeColor);
    // The player's first child is its heal effect (a flash that switches itself off).
    if (player.transform().childCount() > 0) player.transform().child(0)->object().setActive(true);
    object().world().destroy(object());
}

void PickupItems::takeCoins() {
    flag = false;
    pref::write(pref::TotalCoins, pref::read(pref::TotalCoins) + kCoinsPerPickup);
    level_events::record("pickup: ", kCoinsPerPickup, " coins, ", pref::read(pref::TotalCoins), " in all");
    notify("Coins +50", kCoinsNoticeColor);
    playPickupSound();
    object().world().destroy(object());
}

void PickupItems::takeWeapon() {
    flag = false;
    if (transform().childCount() > 0) {
        const std::string& gun = transform().child(0)->object().name();
        const int slot = gun == "M4" ? kM4Slot : gun == "Carbon" ? kCarbonSlot : -1;
        if (PlayerWeapons* inventory = slot >= 0 ? PlayerWeapons::ofPlayer() : nullptr)
            inventory->startRoutine(inventory->SelectWeapon(slot, false, false));
        level_events::record("pickup: weapon ", gun);
    }
    playPickupSound();
    if (PickItemObject) PickItemObject->setEnabled(false);
    object().world().destroy(object(), kWeaponRemoveDelay);
}

void PickupItems::playPickupSound() const {
    if (!pickupSound) return;
    PlayAudioAtPos::PlayClipAt(pickupSound, transform().position(), 1, 1, 1, 1, 500);
}
