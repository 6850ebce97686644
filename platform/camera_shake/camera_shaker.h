#pragma once
// The camera shake the game asks for: ShakeOnce() on the shared instance. The
// shaker sits on the camera and, after everything else has moved it this frame,
// puts the sum of its running shakes on top of the object's local pose; before the
// next frame's updates its companion takes that offset off again, so whatever moves
// the object (setting its pose outright or moving it on from where it is) works on
// the pose without the shake. Shakes run on game time and hold while it is paused.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "platform/camera_shake/camera_shake.h"

namespace platform {

class CameraShaker;

// Takes the shake of the last frame off before any other update of the frame runs.
class CameraShakeUndo : public engine::Component {
public:
    static constexpr int kExecutionOrder = -2000;
    static void describe(engine::TypeBuilder<CameraShakeUndo>& t);
    void onUpdate() override;

    engine::Ref<CameraShaker> shaker;
};

class CameraShaker : public engine::Component {
public:
    // After the camera's own late steps and animation.
    static constexpr int kExecutionOrder = 2000;
    // The most recently created shaker, or null.
    static engine::ProcessStatic<engine::Ref<CameraShaker>> Instance;

    static void describe(engine::TypeBuilder<CameraShaker>& t);
    void onCreate() override;
    void onLateUpdate() override;
    void onDisable() override;

    // Adds a shake with the default influences to those running.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    // The offset on the object now: zero when no shake runs.
    const ShakeOffset& offset() const { return applied_; }

    engine::Vector3 defaultPosInfluence{0.15f, 0.15f, 0.15f};
    engine::Vector3 defaultRotInfluence{1, 1, 1};

    // The object back to its pose without the shake.
    void takeOffOffset();

private:
    void putOnOffset(const ShakeOffset& offset);

    std::vector<CameraShake> shakes_;
    ShakeOffset applied_;
    bool offsetOn_ = false;
    // The pose without and with the offset: untouched since, it goes back exactly.
    engine::Vector3 basePosition_, shakenPosition_;
    engine::Quaternion baseRotation_, shakenRotation_, offsetRotation_;
};

}  // namespace platform
