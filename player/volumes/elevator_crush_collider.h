#pragma once
// The volume under an elevator's floor: a player caught there is crushed. The sound plays once per crush;
// the volume re-arms only when the player leaves it more than a second after the crush.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

class ElevatorCrushCollider : public engine::Component {
public:
    // The player leaving sooner than this after a crush does not re-arm the volume.
    static constexpr float kRearmDelay = 1;

    static void describe(engine::TypeBuilder<ElevatorCrushCollider>& t);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::AssetRef<engine::AudioClip> squishSnd;
    bool fxPlayed = false;
    float crushTime = 0;
};
