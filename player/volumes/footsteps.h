#pragma once
// The player's footstep sounds, chosen by stance, ladder, water and the tag of the
// ground, played on the component's own source. The walking clips of the camera
// call FootstepSfx at each footfall; the walker reads the landing clips from here
// and writes the ground's tag.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class FPSRigidBodyWalker;

class Footsteps : public engine::Component {
public:
    using ClipList = std::vector<engine::AssetRef<engine::AudioClip>>;

    static void describe(engine::TypeBuilder<Footsteps>& t);
    void onStart() override;

    // Plays one footstep for the player's present state; nothing when the chosen list is empty.
    void FootstepSfx();
    // The list and its volume for the player's present state; null when no step sounds now.
    const ClipList* chooseSteps(float& volume) const;
    // The list a terrain texture index selects through the index triples; the default list otherwise.
    const ClipList& terrainSteps(int textureIndex, float& volume) const;
    // The list the ground's tag selects; the default list for any other tag.
    const ClipList& tagSteps(const std::string& tag, float& volume) const;

    // --- settings
    ClipList dirtSteps, stoneSteps, grassSteps, gravelSteps, sandSteps, defaultSteps, woodSteps, metalSteps;
    ClipList waterSounds, climbSounds, proneSteps;
    float dirtStepVol = 1, stoneStepVol = 1, grassStepVol = 1, gravelStepVol = 1, sandStepVol = 1;
    float defaultStepVol = 1, woodStepVol = 1, metalStepVol = 1, waterSoundVol = 1, climbSoundVol = 1;
    float proneStepVol = 1;
    // Bushes the player or a soldier pushes through play these (at their own place).
    ClipList foliageRustles;
    float foliageRustleVol = 1;
    // Terrain texture indices per surface (-1: unused).
    int dirtTex1 = 0, dirtTex2 = -1, dirtTex3 = -1;
    int stoneTex1 = 0, stoneTex2 = -1, stoneTex3 = -1;
    int grassTex1 = 0, grassTex2 = -1, grassTex3 = -1;
    int gravelTex1 = 0, gravelTex2 = -1, gravelTex3 = -1;
    int sandTex1 = 0, sandTex2 = -1, sandTex3 = -1;
    // Landing clips, read by the walker.
    engine::AssetRef<engine::AudioClip> dirtLand, metalLand, woodLand, waterLand, stoneLand;

    // --- state
    std::string materialType;  // the ground's tag, written by the walker
    bool onTerrain = false;
    // The texture with the largest share under the player while on a terrain (-1: none known).
    int terrainTextureIndex = -1;
    engine::AssetRef<engine::AudioClip> footStepClip;
    float volumeAmt = 1;

    engine::Ref<engine::AudioSource> audioSource;        // its own, added on start-up
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;  // linked by the walker on its start-up
};
