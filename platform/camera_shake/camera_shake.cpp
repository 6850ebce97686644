/*
 * Works out one shake's offset from two clocks: elapsed time drives the envelope, and a position
 * in the noise, moving at roughness units a second, drives the motion. advance moves both clocks
 * and offset only reads them, so repeated reads between advances agree.
 */
#include "platform/camera_shake/camera_shake.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace platform {

namespace {
// The noise field repeats every 256 cells; anywhere in it is as good a start as any.
constexpr float kNoisePeriod = 256.0f;
}  // namespace

CameraShake::CameraShake(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                         const engine::Vector3& positionInfluence, const engine::Vector3& rotationInfluence)
    : magnitude_(magnitude),
      roughness_(std::max(0.0f, roughness)),
      fadeInTime_(std::max(0.0f, fadeInTime)),
      fadeOutTime_(std::max(0.0f, fadeOutTime)),
      positionInfluence_(positionInfluence),
      rotationInfluence_(rotationInfluence),
      noiseTime_(engine::Random::range(0.0f, kNoisePeriod)) {
    // Separate rows keep the three axes from moving in step.
    for (int axis = 0; axis < 3; ++axis) noiseRows_[axis] = engine::Random::range(0.0f, kNoisePeriod);
}

void CameraShake::advance(float seconds) {
    elapsed_ += seconds;
    noiseTime_ += seconds * roughness_;
}

// With a fade-in of 0.5 and a fade-out of 2 seconds, both 0.25 and 1.5 seconds give 0.5. A fade of
// zero length fails its comparison, so it is not divided by.
float CameraShake::envelope() const {
    if (elapsed_ < fadeInTime_) return elapsed_ / fadeInTime_;
    const float intoFadeOut = elapsed_ - fadeInTime_;
    return intoFadeOut < fadeOutTime_ ? 1.0f - intoFadeOut / fadeOutTime_ : 0.0f;
}

ShakeOffset CameraShake::offset() const {
    engine::Vector3 noise;
    for (int axis = 0; axis < 3; ++axis)
        noise[axis] = 2.0f * engine::mathf::perlinNoise(noiseTime_, noiseRows_[axis]) - 1.0f;
    const engine::Vector3 shake = noise * (magnitude_ * envelope());
    return {engine::Vector3::scale(shake, positionInfluence_) * kShakePositionUnit,
            engine::Vector3::scale(shake, rotationInfluence_)};
}

}  // namespace platform
