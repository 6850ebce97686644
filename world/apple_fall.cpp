#include "world/apple_fall.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "weapons/varied_pitch.h"

ENGINE_REGISTER_COMPONENT(AppleFall);

namespace {
constexpr float kLowestPitchShare = 0.75f;
}

void AppleFall::describe(engine::TypeBuilder<AppleFall>& t) { t.operation("ApplyDamage", &AppleFall::ApplyDamage); }

void AppleFall::ApplyDamage(float) { fall(); }

void AppleFall::onCollisionEnter(const engine::Collision&) { fall(); }

void AppleFall::fall() {
    engine::Rigidbody* body = object().getComponent<engine::Rigidbody>();
    if (!body || body->useGravity()) return;
    if (auto* rustle = object().getComponent<engine::AudioSource>()) {
        setVariedPitch(*rustle, kLowestPitchShare);
        rustle->play();
    }
    body->setUseGravity(true);
}
