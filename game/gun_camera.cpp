/*
 * Moves the object a fixed share of the way toward one of two marks each frame, leaving its
 * rotation alone. The registered operations only flip the flag that onUpdate reads.
 */
#include "game/gun_camera.h"

#include "engine/core/object.h"

ENGINE_REGISTER_COMPONENT(GunCamera);

void GunCamera::describe(engine::TypeBuilder<GunCamera>& t) {
    t.field("zoom", &GunCamera::zoom)
        .field("unZoomedPos", &GunCamera::unZoomedPos)
        .field("zoomedPos", &GunCamera::zoomedPos)
        .operation("ZoomCam", &GunCamera::ZoomCam)
        .operation("UnZoomCam", &GunCamera::UnZoomCam);
}

void GunCamera::onUpdate() {
    const engine::Ref<engine::Object>& mark = zoom ? zoomedPos : unZoomedPos;
    if (!mark) return;
    const engine::Vector3 here = transform().position();
    // A gap of 1 shrinks to 0.91, then to about 0.83.
    transform().setPosition(engine::Vector3::lerp(here, mark->transform().position(), kEaseShare));
}
