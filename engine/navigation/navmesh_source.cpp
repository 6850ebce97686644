/*
 * Describes a box's size and walkable flag as fields, and adds that box to navigation geometry
 * under the object's world matrix.
 */
#include "engine/navigation/navmesh_source.h"

#include "engine/core/object.h"

namespace engine {

void NavMeshSource::describe(TypeBuilder<NavMeshSource>& t) {
    t.field("size", &NavMeshSource::size_, FieldRule::size()).field("walkable", &NavMeshSource::walkable_);
}

void NavMeshSource::appendTo(NavGeometry& geometry) const {
    geometry.addBox(transform().localToWorldMatrix(), size_, walkable_);
}

}  // namespace engine
