#pragma once
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

// Marks level geometry for the navigation mesh without any physics: a box of `size`
// centred on the object, turned and scaled with its transform.
class NavMeshSource : public Component {
public:
    static void describe(TypeBuilder<NavMeshSource>& t);

    Vector3 size() const { return size_; }
    void setSize(const Vector3& size) { size_ = size; }
    // A box that is not walkable still blocks; nothing is laid on it.
    bool walkable() const { return walkable_; }
    void setWalkable(bool walkable) { walkable_ = walkable; }

    void appendTo(NavGeometry& geometry) const;

private:
    Vector3 size_ = Vector3::one();
    bool walkable_ = true;
};

}  // namespace engine
