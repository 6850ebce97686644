/*
 * Keeps a route as a list of references to the object's children and answers lookups on it.
 * onEnable rebuilds that list, and the lookups read it rather than the live hierarchy. indexOf
 * counts from 0, while waypoint and nearest count from 1, so a result of indexOf needs 1 added
 * before it goes to waypoint.
 */
#include "npc/waypoint_group.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

ENGINE_REGISTER_COMPONENT(WaypointGroup);

void WaypointGroup::describe(engine::TypeBuilder<WaypointGroup>& t) {
    t.field("drawWaypoints", &WaypointGroup::drawWaypoints).field("wayPoints", &WaypointGroup::wayPoints);
}

void WaypointGroup::onEnable() {
    wayPoints.clear();
    for (engine::Transform* child : transform().children()) wayPoints.emplace_back(&child->object());
}

int WaypointGroup::indexOf(const engine::Object* waypoint) const {
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        if (wayPoints[i].get() == waypoint) return static_cast<int>(i);
    return -1;
}

engine::Object* WaypointGroup::waypoint(int oneBased) const {
    if (oneBased < 1 || oneBased > static_cast<int>(wayPoints.size())) return nullptr;
    return wayPoints[static_cast<std::size_t>(oneBased - 1)].get();
}

// Because the comparison is strict and starts at reach, a point exactly at reach is not taken, and
// of two equally near points the first one visited wins.
WaypointGroup::Point WaypointGroup::nearest(engine::World& world, engine::Vector3 from, float reach) {
    Point best;
    float bestDistance = reach;
    for (WaypointGroup* group : world.findAll<WaypointGroup>()) {
        for (std::size_t i = 0; i < group->wayPoints.size(); ++i) {
            const engine::Object* point = group->wayPoints[i].get();
            if (!point) continue;
            const float d = (point->transform().position() - from).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = {group, static_cast<int>(i) + 1};
            }
        }
    }
    return best;
}
