/*
 * Turns by `speed` on each update with no scaling by frame time, so frame rate sets the pace.
 */
#include "game/rotate_pick_up.h"

#include "engine/core/transform.h"

ENGINE_REGISTER_COMPONENT(RotatePickUp);

void RotatePickUp::describe(engine::TypeBuilder<RotatePickUp>& t) { t.field("speed", &RotatePickUp::speed); }

void RotatePickUp::onUpdate() { transform().rotate(engine::Vector3::back(), speed, engine::Space::Self); }
