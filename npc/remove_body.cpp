/*
 * Destroys a corpse once bodyStayTime has passed since onStart, first detaching the gun pickup and
 * releasing stuck objects.
 */
#include "npc/remove_body.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/game_controller.h"
#include "weapons/stuck_objects.h"

ENGINE_REGISTER_COMPONENT(RemoveBody);

namespace {
constexpr float kRemovalDelay = 1;
}

void RemoveBody::describe(engine::TypeBuilder<RemoveBody>& t) {
    t.field("bodyStayTime", &RemoveBody::bodyStayTime).field("GunPickup", &RemoveBody::GunPickup);
}

void RemoveBody::onStart() { startTime = engine::Time::time(); }

void RemoveBody::onFixedUpdate() {
    if (removing_ || startTime + bodyStayTime >= engine::Time::time()) return;
    // Destruction can be a second away while fixed updates go on; the flag stops a repeat.
    removing_ = true;
    if (GunPickup) GunPickup->transform().setParent(nullptr);
    releaseStuckObjects(object());
    object().world().destroy(object(), GameController::TotalEniemies != 0 ? 0.0f : kRemovalDelay);
}
