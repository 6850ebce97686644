/*
 * Adds a fixed angle on each update, so frame rate sets the pace.
 */
#include "game/rotate_script.h"

#include "engine/core/transform.h"

ENGINE_REGISTER_COMPONENT(RotateScript);

void RotateScript::onUpdate() { transform().rotate(engine::Vector3::forward(), kDegreesPerFrame, engine::Space::Self); }
