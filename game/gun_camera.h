#pragma once
// Eases the weapon-view camera between two marked places: toward the zoomed one while
// zoomed, else back toward the other. Controls or animation events zoom and unzoom it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class GunCamera : public engine::Component {
public:
    static constexpr float kEaseShare = 0.09f;  // of the remaining way, each frame

    static void describe(engine::TypeBuilder<GunCamera>& t);
    void onUpdate() override;

    void ZoomCam() { zoom = true; }
    void UnZoomCam() { zoom = false; }

    bool zoom = false;
    engine::Ref<engine::Object> unZoomedPos, zoomedPos;
};
