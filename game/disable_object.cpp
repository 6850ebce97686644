/*
 * Exposes `_le` as a named operation that deactivates the component's own object.
 */
#include "game/disable_object.h"

#include "engine/core/object.h"

ENGINE_REGISTER_COMPONENT(disableobject);

void disableobject::describe(engine::TypeBuilder<disableobject>& t) { t.operation("_le", &disableobject::_le); }

void disableobject::_le() { object().setActive(false); }
