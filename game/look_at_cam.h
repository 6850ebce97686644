#pragma once
// Keeps a label upright and turned toward the viewer: it faces the camera about the
// vertical axis only, its front (a text's readable side) toward the camera.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

class LookAtCam : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LookAtCam>& t);
    void onUpdate() override;

    engine::Ref<engine::Camera> cameraToLookAt;  // the main camera again whenever it is gone
};
