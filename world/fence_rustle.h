#pragma once
// A fence that rattles when someone brushes it, at most once a second however many do.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

class FenceRustle : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FenceRustle>& t);
    void onTriggerEnter(engine::Collider& other) override;

    std::vector<engine::AssetRef<engine::AudioClip>> fenceRustles;
    float rustleVol = 1;
    float lastRustleTime = 0;
};
