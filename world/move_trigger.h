#pragma once
// One leg of an escort: when the player catches up with the soldier in this volume, the
// soldier sets off for this leg's destination and the next leg's volume appears; once there,
// the soldier turns to wait for the player and this volume goes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AI;

class MoveTrigger : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MoveTrigger>& t);
    void onStart() override;
    void onTriggerStay(engine::Collider& other) override;
    void onUpdate() override;

    engine::Ref<AI> npcToMove;
    engine::Ref<engine::Object> movePosition;
    bool runToGoal = false;
    engine::Ref<MoveTrigger> nextMoveTrigger;
    bool isStartingTrigger = false;
    std::vector<engine::AssetRef<engine::AudioClip>> followSnds;
    float followVol = 0.7f;

    bool moved = false;
    bool rotated = false;
};
