/*
 * Unparents its object once, at start, with its world placement kept.
 */
#include "game/parent_null.h"

#include "engine/core/transform.h"

ENGINE_REGISTER_COMPONENT(ParentNull);

void ParentNull::onStart() { transform().setParent(nullptr, true); }
