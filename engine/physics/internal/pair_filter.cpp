#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

// Static geometry never pairs with static geometry; triggers pair only with colliders that
// move with a body (kinematic ones too), never with other triggers or level geometry.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Entry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Entry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (a->body && a->body == b->body) return false;
    if (a->trigger || b->trigger) {
        if (a->trigger && b->trigger) return false;
        if (!(a->trigger ? b->body : a->body)) return false;
    } else if (!a->dynamic && !b->dynamic) {
        return false;
    }
    return !impl_.pairIgnored(*a, *b);
}

}  // namespace engine::physics_detail
