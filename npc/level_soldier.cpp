#include "npc/level_soldier.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "npc/ai.h"
#include "npc/waypoint_group.h"

namespace level_soldier {
namespace {

struct NearestPoint {
    WaypointGroup* group = nullptr;
    int oneBased = 0;
    float distance = kRouteReach;
};

// Routes are read from their children here: a group made this frame has not started yet.
NearestPoint nearestRoutePoint(engine::World& world, engine::Vector3 from) {
    NearestPoint best;
    for (WaypointGroup* group : world.findAll<WaypointGroup>()) {
        int number = 0;
        for (engine::Transform* point : group->transform().children()) {
            ++number;
            const float d = (point->position() - from).magnitude();
            if (d < best.distance) best = {group, number, d};
        }
    }
    return best;
}

}  // namespace

engine::Object* spawn(const engine::TemplateRef& source, engine::Vector3 position, engine::Quaternion rotation) {
    const NearestPoint route = nearestRoutePoint(engine::World::current(), position);
    return engine::spawn(source, position, rotation, [&](engine::Object& soldier) {
        AI* ai = soldier.getComponent<AI>();
        if (!ai) return;
        ai->countsTowardQuota = true;
        if (!route.group) return;
        ai->waypointGroup = route.group;
        ai->firstWaypoint = route.oneBased;
    });
}

}  // namespace level_soldier
