/*
 * Plays one random step sound per call of FootstepSfx, suited to how the player moves and what is
 * underfoot. chooseSteps looks at the walker first and returns a clip list with its volume, or
 * null for silence; only for plain walking does it ask terrainSteps or tagSteps about the ground.
 * FPSWalkerComponent, onTerrain, terrainTextureIndex and materialType are only read here, so they
 * must be up to date before the call.
 */
#include "player/volumes/footsteps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"

ENGINE_REGISTER_COMPONENT(Footsteps);

void Footsteps::describe(engine::TypeBuilder<Footsteps>& t) {
    using F = Footsteps;
    t.field("dirtSteps", &F::dirtSteps)
        .field("stoneSteps", &F::stoneSteps)
        .field("grassSteps", &F::grassSteps)
        .field("gravelSteps", &F::gravelSteps)
        .field("sandSteps", &F::sandSteps)
        .field("defaultSteps", &F::defaultSteps)
        .field("woodSteps", &F::woodSteps)
        .field("metalSteps", &F::metalSteps)
        .field("waterSounds", &F::waterSounds)
        .field("climbSounds", &F::climbSounds)
        .field("proneSteps", &F::proneSteps)
        .field("dirtStepVol", &F::dirtStepVol)
        .field("stoneStepVol", &F::stoneStepVol)
        .field("grassStepVol", &F::grassStepVol)
        .field("gravelStepVol", &F::gravelStepVol)
        .field("sandStepVol", &F::sandStepVol)
        .field("defaultStepVol", &F::defaultStepVol)
        .field("woodStepVol", &F::woodStepVol)
        .field("metalStepVol", &F::metalStepVol)
        .field("waterSoundVol", &F::waterSoundVol)
        .field("climbSoundVol", &F::climbSoundVol)
        .field("proneStepVol", &F::proneStepVol)
        .field("foliageRustles", &F::foliageRustles)
        .field("foliageRustleVol", &F::foliageRustleVol)
        .field("dirtTex1", &F::dirtTex1)
        .field("dirtTex2", &F::dirtTex2)
        .field("dirtTex3", &F::dirtTex3)
        .field("stoneTex1", &F::stoneTex1)
        .field("stoneTex2", &F::stoneTex2)
        .field("stoneTex3", &F::stoneTex3)
        .field("grassTex1", &F::grassTex1)
        .field("grassTex2", &F::grassTex2)
        .field("grassTex3", &F::grassTex3)
        .field("gravelTex1", &F::gravelTex1)
        .field("gravelTex2", &F::gravelTex2)
        .field("gravelTex3", &F::gravelTex3)
        .field("sandTex1", &F::sandTex1)
        .field("sandTex2", &F::sandTex2)
        .field("sandTex3", &F::sandTex3)
        .field("dirtLand", &F::dirtLand)
        .field("metalLand", &F::metalLand)
        .field("woodLand", &F::woodLand)
        .field("waterLand", &F::waterLand)
        .field("stoneLand", &F::stoneLand)
        .operation("FootstepSfx", &F::FootstepSfx);
}

// The component adds a source for itself, so changing clip and volume at each step does not
// disturb another sound on the object. Nothing sounds until FootstepSfx plays it.
void Footsteps::onStart() {
    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setSpatialBlend(0);
    audioSource = source;
}

void Footsteps::FootstepSfx() {
    float volume = 1;
    const ClipList* steps = chooseSteps(volume);
    // A null list means silence was chosen, an empty one that no clips were assigned for this
    // surface.
    if (!steps || steps->empty() || !audioSource) return;
    // Relies on the upper end being left out: 4 clips give an index from 0 to 3.
    const auto& clip = (*steps)[engine::Random::range(0, static_cast<int>(steps->size()))];
    // An empty entry in the list costs this step its sound and leaves the last clip and volume in
    // place.
    if (!clip) return;
    footStepClip = clip;
    volumeAmt = volume;
    audioSource->setClip(footStepClip);
    audioSource->setVolume(volumeAmt);
    audioSource->play();
}

// The first matching case wins, so lying down in water gives the prone sound and climbing in water
// the climbing one. `volume` is written only when a list is returned. The pointer refers to this
// component's own lists and must not outlive it.
const Footsteps::ClipList* Footsteps::chooseSteps(float& volume) const {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker) return nullptr;
    if (const FPSPlayer* player = walker->FPSPlayerComponent.get(); player && player->hitPoints <= 1) return nullptr;
    // Tests the input and not the speed, so a player sliding or being carried without pressing a
    // direction makes no steps.
    if (walker->inputX == 0 && walker->inputY == 0) return nullptr;
    if (walker->prone) {
        volume = proneStepVol;
        return &proneSteps;
    }
    // With noClimbingSfx set a climb is not silenced outright: it falls through to the water and
    // ground cases.
    if (walker->climbing && !walker->noClimbingSfx) {
        volume = climbSoundVol;
        return &climbSounds;
    }
    if (walker->inWater) {
        // Holding the breath halves the volume, 0.5 to 0.25 for example.
        volume = walker->holdingBreath ? waterSoundVol * 0.5f : waterSoundVol;
        return &waterSounds;
    }
    // No steps in the air or in the first 0.3 s after landing: with a landing at 10 s, a step at
    // 10.2 is dropped and one at 10.4 is heard.
    if (!walker->grounded || engine::Time::time() - walker->landStartTime <= 0.3f) return nullptr;
    return onTerrain ? &terrainSteps(terrainTextureIndex, volume) : &tagSteps(materialType, volume);
}

// Matches the texture index against three slots per surface. If two surfaces share an index, the
// one earlier in the table wins; an index in none of them gets the default steps.
const Footsteps::ClipList& Footsteps::terrainSteps(int textureIndex, float& volume) const {
    struct Surface {
        int a, b, c;
        // Held by reference, so what is returned is the component's own list and outlives the
        // local table.
        const ClipList& steps;
        float volume;
    };
    const Surface surfaces[] = {{dirtTex1, dirtTex2, dirtTex3, dirtSteps, dirtStepVol},
                                {stoneTex1, stoneTex2, stoneTex3, stoneSteps, stoneStepVol},
                                {grassTex1, grassTex2, grassTex3, grassSteps, grassStepVol},
                                {gravelTex1, gravelTex2, gravelTex3, gravelSteps, gravelStepVol},
                                {sandTex1, sandTex2, sandTex3, sandSteps, sandStepVol}};
    // A negative index goes straight to the default, even if a texture slot holds the same
    // negative number.
    if (textureIndex >= 0) {
        for (const Surface& s : surfaces) {
            if (textureIndex == s.a || textureIndex == s.b || textureIndex == s.c) {
                volume = s.volume;
                return s.steps;
            }
        }
    }
    volume = defaultStepVol;
    return defaultSteps;
}

// The tag must match exactly, capitals included: "Wood" finds the wood steps, "wood" or an unknown
// tag the default ones. Unlike the terrain table, this one has wood and metal.
const Footsteps::ClipList& Footsteps::tagSteps(const std::string& tag, float& volume) const {
    struct Surface {
        const char* tag;
        const ClipList& steps;
        float volume;
    };
    const Surface surfaces[] = {{"Grass", grassSteps, grassStepVol},    {"Stone", stoneSteps, stoneStepVol},
                                {"Gravel", gravelSteps, gravelStepVol}, {"Wood", woodSteps, woodStepVol},
                                {"Sand", sandSteps, sandStepVol},       {"Metal", metalSteps, metalStepVol},
                                {"Dirt", dirtSteps, dirtStepVol}};
    for (const Surface& s : surfaces) {
        if (tag == s.tag) {
            volume = s.volume;
            return s.steps;
        }
    }
    volume = defaultStepVol;
    return defaultSteps;
}
