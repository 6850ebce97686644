#include "game/aim_assist.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "player/smooth_mouse_look.h"

ENGINE_REGISTER_COMPONENT(AimAssist);

void AimAssist::describe(engine::TypeBuilder<AimAssist>& t) {
    t.field("Cam", &AimAssist::Cam).field("layerMask", &AimAssist::layerMask).field("aimSpeed", &AimAssist::aimSpeed);
}

// The offset is measured across the camera's view, not along the collider's own axes,
// so a soldier's facing (toward, away, side-on) never changes which way the view goes.
// A frozen game keeps its view: steps taken while paused would all land at once.
void AimAssist::onUpdate() {
    SmoothMouseLook* look = SmoothMouseLook::Instance.get().get();
    if (!look) return;
    if (!Cam)
        if (engine::Camera* main = engine::Camera::main()) Cam = &main->object();
    if (!Cam) return;
    const engine::Transform& view = Cam->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(view.position(), view.forward(), hit, engine::mathf::infinity, layerMask,
                                  engine::QueryTriggers::Collide)) {
        look->AutoAim = false;
        return;
    }
    look->AutoAim = true;
    col = hit.object();
    target = hit.point;
    origin = hit.collider->bounds().center;
    if (engine::Time::timeScale() <= 0) return;
    const float across = engine::Vector3::dot(target - origin, view.right());
    if (across >= kDeadBand)
        look->rotationX -= aimSpeed;
    else if (across <= -kDeadBand)
        look->rotationX += aimSpeed;
}
