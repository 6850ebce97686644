#pragma once
// A patrol route: the group's children, in hierarchy order, are its waypoints.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class World;
}

class WaypointGroup : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WaypointGroup>& t);
    void onEnable() override;

    // Index of `waypoint` in the route, or -1.
    int indexOf(const engine::Object* waypoint) const;
    // Waypoint number `oneBased`, or null when the route has no such point.
    engine::Object* waypoint(int oneBased) const;

    struct Point {
        WaypointGroup* group = nullptr;
        int oneBased = 0;
    };
    // The waypoint nearest `from` among every route of the world within `reach`; no group when none is.
    static Point nearest(engine::World& world, engine::Vector3 from, float reach);

    bool drawWaypoints = false;
    std::vector<engine::Ref<engine::Object>> wayPoints;
};
