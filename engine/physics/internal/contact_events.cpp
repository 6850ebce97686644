// Trigger and collision enter / stay / exit from the narrowphase manifolds: a pair counts
// only while its shapes touch, not while their bounding boxes overlap.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

namespace {

enum class Phase { Enter, Stay, Exit };

// Looks at the hook bits of each component's type, not at whether the component is enabled; that
// is checked at delivery.
bool wants(const Object& o, std::uint32_t hook) {
    for (const auto& c : o.components())
        if (c->type().hooks & hook) return true;
    return false;
}

// The collider's object, and its body's object when that is another one.
template <class Fn>
void forEachReceiver(Collider& self, std::uint32_t hook, Fn&& fn) {
    Object* targets[2] = {&self.object(), nullptr};
    // The body's object is added only when it differs from the collider's, or its components would
    // hear the same event twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->object() != &self.object()) targets[1] = &rb->object();
    for (Object* o : targets) {
        if (!o || !o->activeInHierarchy() || !wants(*o, hook)) continue;
        std::vector<Component*> receivers;
        for (const auto& c : o->components())
            if (c->type().hooks & hook) receivers.push_back(c.get());
        // Checked right before each call, so a handler that disables a later receiver keeps it
        // from being called.
        for (Component* c : receivers)
            if (c->isActiveAndEnabled()) fn(*c);
    }
}

void sendTrigger(Collider& self, Collider& other, Phase phase) {
    forEachReceiver(self, HookTrigger, [&](Component& c) {
        if (phase == Phase::Enter) c.onTriggerEnter(other);
        else if (phase == Phase::Stay) c.onTriggerStay(other);
        else c.onTriggerExit(other);
    });
}

void sendCollision(Collider& self, const Collision& collision, Phase phase) {
    forEachReceiver(self, HookCollision, [&](Component& c) {
        if (phase == Phase::Enter) c.onCollisionEnter(collision);
        else if (phase == Phase::Stay) c.onCollisionStay(collision);
        else c.onCollisionExit(collision);
    });
}

// Looks at the same two objects that forEachReceiver() delivers to, so a pair is kept if either
// could have a listener.
bool wantsCollisions(Collider& c) {
    if (wants(c.object(), HookCollision)) return true;
    Rigidbody* rb = c.attachedRigidbody();
    return rb && wants(rb->object(), HookCollision);
}

// Contacts are read after the solver has changed the velocities, so the speed of the impact has to
// come from the value saved before the step. A collider without a body counts as still.
Vector3 preStepVelocity(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb && rb->bodyState() ? fromBt(rb->bodyState()->preStepVelocity) : Vector3{};
}

}  // namespace

// Stamps each touching pair it keeps with the current stepCount. deliverEvents() tells the phases
// apart by that stamp, so it has to run after this and under the same count.
void PhysicsWorld::Impl::collectContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int touching = -1;
        // A manifold can exist while its shapes are still apart, so one point within kTouchSlop is
        // needed: a distance of 0.004 counts, 0.02 does not.
        for (int p = 0; p < m->getNumContacts() && touching < 0; ++p)
            if (m->getContactPoint(p).getDistance() <= kTouchSlop) touching = p;
        if (touching < 0) continue;
        const btManifoldPoint& sample = m->getContactPoint(touching);
        Collider* a = colliderOf(m->getBody0(), sample.m_index0);
        Collider* b = colliderOf(m->getBody1(), sample.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->isTrigger() || b->isTrigger();
        // Most touching pairs have no listener: keep them out of the map. One that gains a listener
        // while touching enters the map then, so its listener hears enter, stay and exit in turn.
        if (!trigger && !wantsCollisions(*a) && !wantsCollisions(*b)) continue;
        const PairKey key = pairKey(*a, *b);
        auto [it, added] = pairs.try_emplace(key);
        ContactPair& pair = it->second;
        // Pairing a collider with itself yields its own id, which shows on which side of the key a
        // landed. First and second thus follow the key, not Bullet's body order.
        const bool aFirst = key.a == pairKey(*a, *a).a;
        if (added) {
            pair.first = aFirst ? a : b;
            pair.second = aFirst ? b : a;
            pair.trigger = trigger;
        }
        // Several manifolds may belong to one pair. The first one in a step clears the old points
        // and the others add to them.
        if (pair.seen != stepCount) pair.contacts.clear();
        pair.seen = stepCount;
        if (pair.trigger) continue;
        pair.firstVelocity = preStepVelocity(*pair.first);
        pair.secondVelocity = preStepVelocity(*pair.second);
        // Bullet's normal points from body 1 towards body 0.
        const float towardsFirst = aFirst ? 1.0f : -1.0f;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchSlop) continue;
            // The point lies midway between the two surfaces. When a is second, a normal of (0, 1,
            // 0) is stored as (0, -1, 0).
            pair.contacts.push_back({fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                     fromBt(pt.m_normalWorldOnB) * towardsFirst, pt.getDistance()});
        }
    }
}

void PhysicsWorld::Impl::deliverEvents() {
    struct Event {
        // Held as Ref so that get() can be asked again before each delivery, as an earlier handler
        // may have destroyed a collider.
        Ref<Collider> first, second;
        bool trigger;
        Phase phase;
        Vector3 firstVelocity, secondVelocity;
        std::vector<ContactPoint> contacts;
    };
    // Handlers may deactivate or move things, which changes the pair map: collect first.
    std::vector<Event> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
        ContactPair& p = it->second;
        const bool touching = p.seen == stepCount;
        // A pair stamped in steps 7 and 8 only gives Enter at 7, Stay at 8 and Exit at 9, where it
        // also leaves the map.
        const Phase phase = !touching ? Phase::Exit : p.fresh ? Phase::Enter : Phase::Stay;
        // An exit carries no contacts, but its velocities are still those of the last step in
        // which the pair touched.
        events.push_back({p.first, p.second, p.trigger, phase, p.firstVelocity, p.secondVelocity,
                          touching ? std::move(p.contacts) : std::vector<ContactPoint>{}});
        p.contacts.clear();
        p.fresh = false;
        it = touching ? std::next(it) : pairs.erase(it);
    }
    for (Event& e : events) {
        Collider* a = e.first.get();
        Collider* b = e.second.get();
        if (!a || !b) continue;
        if (e.trigger) {
            sendTrigger(*a, *b, e.phase);
            // Both are looked up again because the first delivery may have destroyed either one.
            if ((a = e.first.get()) && (b = e.second.get())) sendTrigger(*b, *a, e.phase);
            continue;
        }
        // The velocity is the other side's minus the receiver's: if first moves at (0, -5, 0) and
        // second is still, first gets (0, 5, 0) and second (0, -5, 0). This one copies the
        // contacts and must come before toSecond, which moves them away.
        Collision toFirst{b, b->attachedRigidbody(), &b->object(), e.secondVelocity - e.firstVelocity, e.contacts};
        Collision toSecond{a, a->attachedRigidbody(), &a->object(), e.firstVelocity - e.secondVelocity,
                           std::move(e.contacts)};
        // The stored normals point towards first, so the receiver on the other side needs them
        // reversed.
        for (ContactPoint& c : toSecond.contacts) c.normal = -c.normal;
        sendCollision(*a, toFirst, e.phase);
        if (e.second.get() && e.first.get()) sendCollision(*b, toSecond, e.phase);
    }
}

}  // namespace engine
