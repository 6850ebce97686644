#include "world/foliage_rustle.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "player/volumes/footsteps.h"
#include "world/rustle_bodies.h"

ENGINE_REGISTER_COMPONENT(FoliageRustle);

namespace {
constexpr float kRustleGap = 1;
constexpr float kHearingDistance = 10;
}  // namespace

void FoliageRustle::describe(engine::TypeBuilder<FoliageRustle>&) {}

void FoliageRustle::onStart() {
    if (engine::Camera* camera = engine::Camera::main())
        FootstepsComponent = camera->object().getComponentInParent<Footsteps>();
    auto* source = object().addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setSpatialBlend(1);
    source->setVolume(FootstepsComponent ? FootstepsComponent->foliageRustleVol : 1);
    source->setPitch(1);
    source->setDopplerLevel(0);
    source->setMaxDistance(kHearingDistance);
    source->setRolloffMode(engine::AudioRolloffMode::Linear);
    rustleFx = source;
}

bool FoliageRustle::rustledLately(engine::Object& body, float now) {
    std::erase_if(recent_, [now](const auto& entry) { return !entry.first || now - entry.second > kRustleGap; });
    if (std::ranges::any_of(recent_, [&body](const auto& entry) { return entry.first.get() == &body; })) return true;
    recent_.emplace_back(&body, now);
    return false;
}

void FoliageRustle::onTriggerEnter(engine::Collider& other) {
    const Footsteps* steps = FootstepsComponent.get();
    if (!rustlesFoliage(other) || !steps || steps->foliageRustles.empty() || !rustleFx) return;
    if (rustledLately(bodyOf(other), engine::Time::time())) return;
    const auto& clips = steps->foliageRustles;
    rustleFx->playOneShot(clips[engine::Random::range(0, static_cast<int>(clips.size()))]);
}
