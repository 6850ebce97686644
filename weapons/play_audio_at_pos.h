#pragma once
// Fire-and-forget sounds at a place in the world, on the pool's one-shot audio objects.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/math/vector3.h"

struct PlayAudioAtPos {
    PlayAudioAtPos() = delete;

    // The pool entry that holds the one-shot audio objects.
    static constexpr int kAudioPoolEntry = 0;

    // Plays `clip` once at `pos`; the object hides itself after the clip's length. With every
    // copy busy the oldest is taken over, sound and all. Null when the level has no pool or
    // the entry's template lacks its timer and source.
    static engine::AudioSource* PlayClipAt(const engine::AssetRef<engine::AudioClip>& clip, engine::Vector3 pos,
                                           float vol, float blend, float pitch, float minDist, float maxDist);
};
