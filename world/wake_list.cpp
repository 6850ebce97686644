/*
 * Sets one active state across a list, skipping references that yield null.
 */
#include "world/wake_list.h"

#include "engine/core/object.h"

void setListActive(const WakeList& objects, bool active) {
    for (const engine::Ref<engine::Object>& o : objects)
        if (engine::Object* found = o.get()) found->setActive(active);
}
