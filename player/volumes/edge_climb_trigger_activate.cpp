/*
 * Enables the referenced box on every entry without checking what came in; with no box set it does
 * nothing.
 */
#include "player/volumes/edge_climb_trigger_activate.h"

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"

ENGINE_REGISTER_COMPONENT(EdgeClimbTriggerActivate);

void EdgeClimbTriggerActivate::describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}
