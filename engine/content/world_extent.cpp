/*
 * Walks a blueprint's objects in list order, composes each one's world position, rotation and
 * scale from its parent's stored result, and appends an error for each object that ends up outside
 * the limits. Every parent must be listed before its children, because its entry is read by index
 * from the results built so far.
 */
#include "engine/content/world_extent.h"

#include <cmath>

#include "engine/content/content_error.h"
#include "engine/core/field.h"

namespace engine {
namespace {

struct WorldPlace {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The limit itself passes. A NaN component fails, since any ordered comparison with NaN is false,
// so such a pose is reported too.
bool within(const Vector3& v, float limit) {
    return std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit;
}

std::string objectPath(const Blueprint& blueprint, std::size_t index) {
    std::string path = blueprint.objects[index].name;
    for (std::size_t p = blueprint.objects[index].parent; p != ObjectEntry::noParent; p = blueprint.objects[p].parent)
        path = blueprint.objects[p].name + "/" + path;
    return path;
}

}  // namespace

void checkWorldExtent(const Blueprint& blueprint, std::string_view file, std::vector<std::string>& errors) {
    std::vector<WorldPlace> world;
    world.reserve(blueprint.objects.size());
    for (std::size_t i = 0; i < blueprint.objects.size(); ++i) {
        const ObjectEntry& e = blueprint.objects[i];
        WorldPlace w{e.position, e.rotation, e.scale};
        if (e.parent != ObjectEntry::noParent) {
            const WorldPlace& p = world[e.parent];
            w.position = p.position + p.rotation * Vector3::scale(p.scale, e.position);
            w.rotation = p.rotation * e.rotation;
            w.scale = Vector3::scale(p.scale, e.scale);
        }
        // Each object is reported on its own; its children then stay within the limits they inherit.
        std::string problem;
        if (!within(w.position, kMaxWorldExtent))
            problem = "placed beyond the world's " + std::to_string(static_cast<int>(kMaxWorldExtent)) + " units";
        else if (!within(w.scale, kMaxWorldScale))
            problem = "scaled beyond " + std::to_string(static_cast<int>(kMaxWorldScale)) + " times";
        if (!problem.empty()) {
            errors.push_back(contentError({file, objectPath(blueprint, i)}, problem));
            // With an unrotated parent at x 9000 and scale 2, a child at x 600 lands at 10200 and
            // is reported. After this reset its own child at x 5 is measured as 5, so one
            // misplaced object doesn't flood the list.
            w = {Vector3::zero(), Quaternion::identity(), Vector3::one()};
        }
        world.push_back(w);
    }
}

}  // namespace engine
