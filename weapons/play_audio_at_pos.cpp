/*
 * Starts one sound on an object borrowed from the level's pool: the spawn places it, the source
 * held by its timer component gets the clip and settings, and the timer's routine is restarted to
 * hide it later. A lookup that finds nothing ends the call with null before anything is played.
 */
#include "weapons/play_audio_at_pos.h"

#include "engine/core/object.h"
#include "weapons/temp_audio_timer.h"
#include "weapons/velo_object_pool.h"

engine::AudioSource* PlayAudioAtPos::PlayClipAt(const engine::AssetRef<engine::AudioClip>& clip, engine::Vector3 pos,
                                                float vol, float blend, float pitch, float minDist, float maxDist) {
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    if (!pool) return nullptr;
    engine::Object* obj = pool->SpawnPooledObj(kAudioPoolEntry, pos, engine::Quaternion::identity());
    auto* timer = obj ? obj->getComponent<TempAudioTimer>() : nullptr;
    if (!timer || !timer->aSource) return nullptr;
    engine::AudioSource& source = *timer->aSource;
    source.setClip(clip);
    source.setSpatialBlend(blend);
    source.setMinDistance(minDist);
    source.setMaxDistance(maxDist);
    source.setVolume(vol);
    source.setPitch(pitch);
    source.play();
    // A copy taken over while still sounding must not be hidden by the timer of its previous clip.
    timer->stopRoutine(TempAudioTimer::kDeactivateTimer);
    // The routine reads its wait from the source's clip, so the clip has to be set before this.
    timer->startRoutine(TempAudioTimer::kDeactivateTimer);
    return &source;
}
