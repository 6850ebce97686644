/*
 * Filters colliders by layer and climbs from one to its topmost transform.
 */
#include "world/rustle_bodies.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "state/layers.h"

bool rustlesFoliage(const engine::Collider& other) {
    const int l = other.object().layer();
    return l == layer::Player || l == layer::Characters;
}

engine::Object& bodyOf(const engine::Collider& other) {
    // A collider on a parentless object yields that object itself.
    engine::Transform* t = &other.object().transform();
    while (t->parent()) t = t->parent();
    return t->object();
}
