#pragma once
// Nudges the player's view sideways onto a soldier whose aim-assist collider lies under
// the crosshair, a fixed step a frame, and tells the look it is doing so.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
}

class AimAssist : public engine::Component {
public:
    // How far off the collider's centre, across the view, the crosshair may rest (metres).
    static constexpr float kDeadBand = 0.05f;

    static void describe(engine::TypeBuilder<AimAssist>& t);
    void onUpdate() override;

    engine::Ref<engine::Object> Cam;  // the main camera's object when left empty
    int layerMask = 0;
    float aimSpeed = 0.35f;  // degrees a frame
    // The last measurement, in world space: the point under the crosshair and the centre of
    // the collider it lies on.
    engine::Vector3 target;
    engine::Vector3 origin;
    engine::Ref<engine::Object> col;
};
