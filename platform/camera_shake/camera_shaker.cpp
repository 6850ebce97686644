/*
 * Adds the running shakes to the camera's local pose late in the frame and takes the sum off
 * before the next frame's updates. takeOffOffset and putOnOffset work as a pair around offsetOn_:
 * the first does nothing when no offset is on, so the companion, onLateUpdate and onDisable can
 * each call it without taking an offset off twice.
 */
#include "platform/camera_shake/camera_shaker.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace platform {

ENGINE_REGISTER_COMPONENT(CameraShaker);
ENGINE_REGISTER_COMPONENT(CameraShakeUndo);

engine::ProcessStatic<engine::Ref<CameraShaker>> CameraShaker::Instance;

void CameraShaker::describe(engine::TypeBuilder<CameraShaker>& t) {
    t.field("defaultPosInfluence", &CameraShaker::defaultPosInfluence)
        .field("defaultRotInfluence", &CameraShaker::defaultRotInfluence)
        .executionOrder(kExecutionOrder);
}

void CameraShakeUndo::describe(engine::TypeBuilder<CameraShakeUndo>& t) { t.executionOrder(kExecutionOrder); }

void CameraShakeUndo::onUpdate() {
    if (shaker) shaker->takeOffOffset();
}

void CameraShaker::onCreate() {
    Instance = this;
    object().addComponent<CameraShakeUndo>()->shaker = this;
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    shakes_.emplace_back(magnitude, roughness, fadeInTime, fadeOutTime, defaultPosInfluence, defaultRotInfluence);
}

void CameraShaker::onLateUpdate() {
    // An offset still on the object has to come off even when no shake is left.
    if (shakes_.empty() && !offsetOn_) return;
    takeOffOffset();  // a frame without updates (a paused game) still removes last frame's shake
    const float seconds = engine::Time::deltaTime();
    ShakeOffset total;
    for (CameraShake& shake : shakes_) {
        shake.advance(seconds);
        const ShakeOffset one = shake.offset();
        total.position += one.position;
        total.rotation += one.rotation;
    }
    // Finished shakes go after the sum; their envelope is already 0, so they added nothing to it.
    std::erase_if(shakes_, [](const CameraShake& shake) { return shake.finished(); });
    if (!shakes_.empty()) putOnOffset(total);
}

void CameraShaker::onDisable() { takeOffOffset(); }

void CameraShaker::takeOffOffset() {
    if (!offsetOn_) return;
    engine::Transform& t = transform();
    const engine::Vector3 position = t.localPosition();
    const engine::Quaternion rotation = t.localRotation();
    // An untouched position returns to the saved base exactly, without rounding drift. If
    // something moved the object meanwhile, only the offset is subtracted: base 1 with offset 0.1,
    // moved on by 0.5, reads 1.6 and becomes 1.5.
    t.setLocalPosition(position == shakenPosition_ ? basePosition_ : position - applied_.position);
    // The offset was multiplied on the right, so its inverse has to go on the right too.
    t.setLocalRotation(rotation == shakenRotation_ ? baseRotation_ : rotation * offsetRotation_.inverse());
    applied_ = {};
    offsetOn_ = false;
}

void CameraShaker::putOnOffset(const ShakeOffset& offset) {
    engine::Transform& t = transform();
    basePosition_ = t.localPosition();
    baseRotation_ = t.localRotation();
    offsetRotation_ = engine::Quaternion::euler(offset.rotation);
    t.setLocalPosition(basePosition_ + offset.position);
    t.setLocalRotation(baseRotation_ * offsetRotation_);
    // Read back from the transform, so the later equality test compares with what it really
    // reports.
    shakenPosition_ = t.localPosition();
    shakenRotation_ = t.localRotation();
    applied_ = offset;
    offsetOn_ = true;
}

}  // namespace platform
