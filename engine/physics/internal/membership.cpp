// Which Bullet object each collider, body and joint lives in, and keeping that right
// as components come, go and change.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

Entry* entryOf(const btCollisionObject* object) { return static_cast<Entry*>(object->getUserPointer()); }

// Turns a Bullet object and child index back into the engine's collider. An object made by place()
// names its collider in its entry. A body's entry has none, so the answer comes from the body's
// children, whose order matches the compound that rebuildBody() fills from the same list.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    const Entry* e = entryOf(object);
    if (!e) return nullptr;
    if (e->collider) return e->collider;
    if (!e->body || !e->body->bodyState()) return nullptr;
    const auto& children = e->body->bodyState()->children;
    if (children.empty()) return nullptr;
    // A body of one collider wears that shape directly: Bullet's index then means a triangle or nothing.
    if (children.size() == 1) return children[0];
    // Bullet can pass -1 when it has no index. With three children, index 2 gives the third, while
    // -1 or 3 falls back to the first.
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : children[0];
}

}  // namespace physics_detail

namespace {

// Mirroring does not count: a scale of (-2, 1, 1) becomes (2, 1, 1), so attach() can reuse a
// parked shape after a flip.
Vector3 absScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The body's one collider when the body can wear its shape as it is: on the body's own object, no centre offset.
Collider* soleShapeOf(const Rigidbody& rb) {
    const auto& children = rb.bodyState()->children;
    if (children.size() != 1) return nullptr;
    Collider* c = children[0];
    const bool centred = c->colliderState()->shape->offset == btTransform::getIdentity();
    return &c->object() == &rb.object() && centred ? c : nullptr;
}

// An empty shape has no volume to derive inertia from, so a body without colliders gets a tenth of
// its mass on each axis: mass 10 gives 1, 1, 1. Zero would mean infinite inertia to Bullet, and
// torque could not turn the body.
btVector3 inertiaOf(btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE)
        inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    else
        shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace

// Searches from the collider's own object up to the root and takes the nearest body that is
// attached. A Rigidbody without state is passed over, so the search goes on to its ancestors;
// attach() and detach() rely on this when colliders change hands.
Rigidbody* PhysicsWorld::Impl::owningBody(const Collider& c) const {
    if (!c.canMoveWithBody()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->object().getComponent<Rigidbody>(); rb && rb->state_) return rb;
    return nullptr;
}

// A solid collider under a body only joins that body's children, and the caller must run
// rebuildBody() before Bullet sees it. A trigger, or a collider with no body, gets a collision
// object of its own and enters the world here.
void PhysicsWorld::Impl::place(Collider& c) {
    ColliderState& s = *c.state_;
    Rigidbody* rb = owningBody(c);
    // The body is recorded for triggers too, although they are not among its children: the pair
    // filter and detach(Rigidbody&) both read it.
    s.entry = {&c, rb, c.object().layer(), c.isTrigger_, false};
    if (rb && !c.isTrigger_) {
        s.compoundOwner = rb;
        rb->state_->children.push_back(&c);
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape->shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(poseOf(c.transform()) * s.shape->offset);
    // The entry must be in place before the object is added, because adding it can form pairs at
    // once and the pair filter reads both entries. The pointer leads into the heap-held state, so
    // parking that state does not move the entry.
    s.object->setUserPointer(&s.entry);
    dynamics.addCollisionObject(s.object.get());
}

// Takes the collider out of the world or out of its body's list but keeps its shape. The body's
// Bullet shape still refers to the collider's shape until rebuildBody() runs. A second call finds
// nothing to undo.
void PhysicsWorld::Impl::unplace(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.object) {
        dynamics.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.compoundOwner && s.compoundOwner->state_) std::erase(s.compoundOwner->state_->children, &c);
    s.compoundOwner = nullptr;
}

// Takes every moved collider out before placing any, and notes the owners on both sides. A
// collider going from body A to body B has both rebuilt; one that stays with A lists A twice but
// rebuilds it once. The span must not view touchedBodies, which is cleared here.
void PhysicsWorld::Impl::movePlacement(std::span<Collider* const> moved) {
    std::vector<Rigidbody*>& touched = touchedBodies;
    touched.clear();
    for (Collider* c : moved) {
        if (c->state_->compoundOwner) touched.push_back(c->state_->compoundOwner);
        unplace(*c);
    }
    for (Collider* c : moved) {
        place(*c);
        if (c->state_->compoundOwner) touched.push_back(c->state_->compoundOwner);
    }
    // Rebuilt in creation order: the solver's order, and so the simulation, must not follow addresses.
    std::sort(touched.begin(), touched.end(),
              [](const Rigidbody* a, const Rigidbody* b) { return a->creationOrder() < b->creationOrder(); });
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Rigidbody* rb : touched)
        if (rb->state_) rebuildBody(*rb);
}

void PhysicsWorld::Impl::attach(Collider& c) {
    if (c.state_) return;
    const Vector3 scale = absScale(c.transform());
    // A collider that comes back at the same scale gets its old shape back. The comparison is
    // exact, so any change of scale builds a new one.
    if (c.parked_ && c.parked_->scale == scale) {
        c.state_ = std::move(c.parked_);
    } else {
        c.parked_.reset();
        c.state_ = std::make_unique<ColliderState>();
        c.state_->scale = scale;
        c.state_->shape = c.buildShape(scale);
    }
    colliders.push_back(&c);
    Collider* const moved[] = {&c};
    movePlacement(moved);
}

void PhysicsWorld::Impl::detach(Collider& c) {
    if (!c.state_) return;
    // Read before unplace(), which clears it. The owner is then rebuilt without this collider
    // before the state, shape included, is parked for the next attach.
    Rigidbody* owner = c.state_->compoundOwner;
    unplace(c);
    if (owner && owner->state_) rebuildBody(*owner);
    std::erase(colliders, &c);
    c.parked_ = std::move(c.state_);
}

void PhysicsWorld::Impl::reshape(Collider& c) {
    if (!c.state_) {
        c.parked_.reset();  // the next enable builds the new shape
        return;
    }
    Rigidbody* owner = c.state_->compoundOwner;
    unplace(c);
    // The body lets go of the old shape while it still exists: Bullet may touch it on the way out.
    if (owner && owner->state_) rebuildBody(*owner);
    c.state_->scale = absScale(c.transform());
    c.state_->shape = c.buildShape(c.state_->scale);
    Collider* const moved[] = {&c};
    // The collider is already out, so the unplace() in here does nothing. An unchanged owner is
    // rebuilt a second time, now with the new shape.
    movePlacement(moved);
}

void PhysicsWorld::Impl::attach(Rigidbody& rb) {
    if (rb.state_) return;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape);
    info.m_startWorldTransform = poseOf(rb.transform());
    std::unique_ptr<BodyState> s = std::move(rb.parked_);
    if (s) {
        // Built again in the same memory: exactly a new body's state, without the allocations.
        std::unique_ptr<btRigidBody> body = std::move(s->body);
        // The list is set aside only to keep its capacity through the reset; the old pointers in
        // it are cleared.
        std::vector<Collider*> children = std::move(s->children);
        *s = BodyState{};
        children.clear();
        s->children = std::move(children);
        // The body is destroyed and constructed again in the block its unique_ptr owns. It must be
        // out of the world by now, which detach() saw to before parking it.
        body->~btRigidBody();
        new (body.get()) btRigidBody(info);
        s->body = std::move(body);
    } else {
        s = std::make_unique<BodyState>();
        s->body = std::make_unique<btRigidBody>(info);
    }
    s->body->setUserPointer(&s->entry);
    s->body->setLinearVelocity(toBt(rb.velocity_));
    s->body->setAngularVelocity(toBt(rb.angularVelocity_));
    s->entry = {nullptr, &rb, rb.object().layer(), false, !rb.isKinematic_};
    // The state must be set before the search below, since owningBody() accepts only bodies that
    // have one. Colliders that were static or belonged to a body further up then find this one,
    // while those under a nearer body stay there.
    rb.state_ = std::move(s);
    bodies.push_back(&rb);
    std::vector<Collider*>& adopted = bodyColliders;
    adopted.clear();
    for (Collider* c : colliders)
        if (owningBody(*c) == &rb) adopted.push_back(c);
    movePlacement(adopted);
    // Needed even when nothing was adopted, or only triggers were: movePlacement() then rebuilds
    // no body, and this call is what puts the new one into the world.
    rebuildBody(rb);
}

void PhysicsWorld::Impl::detach(Rigidbody& rb) {
    if (!rb.state_) return;
    BodyState& s = *rb.state_;
    // Velocities are saved on the component so that the next attach can hand them to the fresh
    // Bullet body.
    rb.velocity_ = fromBt(s.body->getLinearVelocity());
    rb.angularVelocity_ = fromBt(s.body->getAngularVelocity());
    dropJointsOf(s.body.get());
    std::vector<Collider*>& orphans = bodyColliders;
    orphans.clear();
    // Goes by the entry and not by the children list, so triggers that follow this body are found
    // as well.
    for (Collider* c : colliders)
        if (c->state_->entry.body == &rb) orphans.push_back(c);
    for (Collider* c : orphans) unplace(*c);
    if (s.body->isInWorld()) dynamics.removeRigidBody(s.body.get());
    std::erase(bodies, &rb);
    s.compound.reset();
    // The state must be gone before the orphans are placed again: owningBody() then skips this
    // body, and they join one further up or become static.
    rb.parked_ = std::move(rb.state_);
    movePlacement(orphans);
}

// Refits the Bullet body to its current children and settings. It leaves the world first, since
// shape, mass and flags must not change while it is simulated, and joins again at the end.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    btRigidBody& body = *s.body;
    if (body.isInWorld()) dynamics.removeRigidBody(&body);
    s.compound.reset();
    if (s.children.empty()) {
        body.setCollisionShape(&emptyShape);
    } else if (Collider* only = soleShapeOf(rb)) {
        // Bullet's compound algorithms cost a lot per contact; most bodies are one plain shape.
        body.setCollisionShape(only->state_->shape->shape.get());
    } else {
        s.compound = std::make_unique<btCompoundShape>();
        // Child poses are relative to the body: with no rotation, a body at x = 10 and a collider
        // at x = 12 give a child at x = 2.
        const btTransform toBody = poseOf(rb.transform()).inverse();
        for (Collider* c : s.children)
            s.compound->addChildShape(toBody * poseOf(c->transform()) * c->state_->shape->offset,
                                      c->state_->shape->shape.get());
        body.setCollisionShape(s.compound.get());
    }

    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // Bullet treats mass 0 as static, so a dynamic body keeps at least a tiny mass.
        const float mass = std::max(rb.mass_, 1e-4f);
        body.setMassProps(mass, inertiaOf(*body.getCollisionShape(), mass));
        // Forced because the plain setter refuses to leave DISABLE_DEACTIVATION, which a kinematic
        // spell sets.
        body.forceActivationState(ACTIVE_TAG);
        rb.applySleepThreshold();
    }
    body.updateInertiaTensor();
    body.setDamping(0, 0);  // drag is ours: Bullet clamps damping to 0..1
    body.setAngularFactor(btVector3(rb.freezeRotationX_ ? 0.f : 1.f, rb.freezeRotationY_ ? 0.f : 1.f,
                                    rb.freezeRotationZ_ ? 0.f : 1.f));
    // Without this flag, adding the body to the world would give it the world's gravity again and
    // undo the zero set below. Gravity also has to follow the mass, because Bullet stores it as a
    // force.
    body.setFlags(rb.useGravity_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ ? dynamics.getGravity() : btVector3(0, 0, 0));
    // A switch between kinematic and dynamic keeps the pose, and a kinematic body starts at rest.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // Brought up to date before the body is added, because the pair filter reads layer and dynamic
    // as pairs form.
    s.entry.layer = rb.object().layer();
    s.entry.dynamic = !rb.isKinematic_;
    dynamics.addRigidBody(&body);
    body.activate(true);
}

// Only registers the joint; no Bullet constraint exists until built is filled.
void PhysicsWorld::Impl::attach(ConstraintJoint& j) {
    j.state_ = std::make_unique<JointState>();
    constraints.push_back(&j);
}

void PhysicsWorld::Impl::detach(ConstraintJoint& j) {
    dropJoint(j);
    std::erase(constraints, &j);
    j.state_.reset();
}

// Leaves the joint registered with an empty state, so it can be built again. The constraint leaves
// the world before it is destroyed.
void PhysicsWorld::Impl::dropJoint(ConstraintJoint& j) {
    if (!j.state_ || !j.state_->built) return;
    dynamics.removeConstraint(j.state_->built->constraint.get());
    j.state_->built.reset();
    j.state_->a = j.state_->b = nullptr;
}

void PhysicsWorld::Impl::dropJointsOf(const btRigidBody* body) {
    for (ConstraintJoint* j : constraints)
        if (j->state_->built && (j->state_->a == body || j->state_->b == body)) dropJoint(*j);
}

void PhysicsWorld::Impl::refilter(btCollisionObject& object) {
    // Bullet filters pairs only when they form: leaving and rejoining re-runs the filter.
    if (auto* body = btRigidBody::upcast(&object)) {
        dynamics.removeRigidBody(body);
        dynamics.addRigidBody(body);
    } else {
        // Read before the removal, which destroys the broadphase proxy that holds them.
        const int group = object.getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = object.getBroadphaseHandle()->m_collisionFilterMask;
        dynamics.removeCollisionObject(&object);
        dynamics.addCollisionObject(&object, group, mask);
    }
    object.activate(true);
}

void PhysicsWorld::Impl::refilterAll() {
    for (Rigidbody* rb : bodies) refilter(*rb->state_->body);
    for (Collider* c : colliders)
        if (c->state_->object) refilter(*c->state_->object);
}

}  // namespace engine
