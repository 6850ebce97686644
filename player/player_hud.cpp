/*
 * Frees an object and its siblings from their shared parent, then destroys that parent; an object
 * without a parent is left alone.
 */
#include "player/player_hud.h"

#include <vector>

#include "engine/core/world.h"

namespace hud {

void releaseChildrenOfParent(engine::Object& child) {
    engine::Transform* parent = child.transform().parent();
    if (!parent) return;
    // A copy, because setParent changes the parent's own list while the loop runs.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* c : children) c->setParent(nullptr);
    child.world().destroy(parent->object());
}

}  // namespace hud
