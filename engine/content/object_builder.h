#pragma once
// Turns a checked blueprint into objects.
#include <vector>

#include "engine/content/blueprint.h"

namespace engine {

class Object;
class Scene;
class Transform;

// Creates the blueprint's objects in `scene`, its roots under `parent`, with every
// component, field and enabled flag set, in one World batch: every created hook of
// them runs before any enable hook. Inside a caller's batch they stay dormant until
// that batch ends, so the caller can still place them. Returned in blueprint order.
std::vector<Object*> buildObjects(const Blueprint& blueprint, Scene& scene, Transform* parent = nullptr);

}  // namespace engine
