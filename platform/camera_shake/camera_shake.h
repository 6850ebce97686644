#pragma once
// One shake: its strength rises over the fade-in, falls over the fade-out and is
// then done. Smooth noise moves it; rougher shakes run through the noise faster.
#include "engine/math/vector3.h"

namespace platform {

// Position influences are in centimetres: a shake of magnitude 1 with influence 1 moves
// the camera by up to a centimetre, rotation influence 1 turns it by up to a degree.
constexpr float kShakePositionUnit = 0.01f;

struct ShakeOffset {
    engine::Vector3 position;  // metres
    engine::Vector3 rotation;  // degrees about x, y and z
};

class CameraShake {
public:
    // Where it starts in the noise comes from the engine's random generator, so a seed repeats it.
    CameraShake(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                const engine::Vector3& positionInfluence, const engine::Vector3& rotationInfluence);

    void advance(float seconds);
    // 0 to 1 along the fade-in, then back to 0 along the fade-out.
    float envelope() const;
    bool finished() const { return elapsed_ >= fadeInTime_ + fadeOutTime_; }
    // Each axis stays within magnitude times its influence (times kShakePositionUnit for position).
    ShakeOffset offset() const;

private:
    float magnitude_;
    float roughness_;
    float fadeInTime_;
    float fadeOutTime_;
    engine::Vector3 positionInfluence_;
    engine::Vector3 rotationInfluence_;
    float elapsed_ = 0;
    float noiseTime_;
    engine::Vector3 noiseRows_;  // one row of the noise field per axis
};

}  // namespace platform
