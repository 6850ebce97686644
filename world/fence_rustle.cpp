#include "world/fence_rustle.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "weapons/play_audio_at_pos.h"
#include "world/rustle_bodies.h"

ENGINE_REGISTER_COMPONENT(FenceRustle);

namespace {
constexpr float kRustleGap = 1;
}

void FenceRustle::describe(engine::TypeBuilder<FenceRustle>& t) {
    t.field("fenceRustles", &FenceRustle::fenceRustles)
        .field("rustleVol", &FenceRustle::rustleVol)
        .field("lastRustleTime", &FenceRustle::lastRustleTime);
}

void FenceRustle::onTriggerEnter(engine::Collider& other) {
    const float now = engine::Time::time();
    if (!rustlesFoliage(other) || now - lastRustleTime <= kRustleGap || fenceRustles.empty()) return;
    const auto& clip = fenceRustles[engine::Random::range(0, static_cast<int>(fenceRustles.size()))];
    PlayAudioAtPos::PlayClipAt(clip, transform().position(), rustleVol, 1, 1, 1, 500);
    lastRustleTime = now;
}
