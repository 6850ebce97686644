#pragma once
// The soldiers a story level or survival wave sends in: they count toward the level's quota and
// patrol the route nearest their spawn point, or guard the point when no route lies near.
#include "engine/content/template_store.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
}

namespace level_soldier {

engine::Object* spawn(const engine::TemplateRef& source, engine::Vector3 position, engine::Quaternion rotation);

}  // namespace level_soldier
