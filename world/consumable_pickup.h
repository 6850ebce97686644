#pragma once
// What health packs, food and drink share: taken with the use action, never in the way of
// the player's capsule, a sound when taken and another when the player has no need of it.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class FPSPlayer;

class ConsumablePickup : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ConsumablePickup>& t);
    void onStart() override;

    bool removeOnUse = true;
    engine::AssetRef<engine::AudioClip> pickupSound, fullSound;
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSPlayer> FPSPlayerComponent;

protected:
    // Plays the pickup sound and, when the item is used up, lets go of what is stuck in it and removes it.
    void taken();
    // The player had no need of it: the full sound, and the item stays.
    void refused();
    // Lowers a need of the player (hunger, thirst) by up to `toRemove` and heals a little;
    // refused when the need is off or already satisfied.
    struct Need {
        bool FPSPlayer::*used;
        float FPSPlayer::*points;
        void (FPSPlayer::*update)(float);
    };
    void satisfy(const Need& need, int toRemove, int healthToRestore);
};
