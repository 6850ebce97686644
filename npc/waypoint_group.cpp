#include "npc/waypoint_group.h"

#include "engine/core/object.h"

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
