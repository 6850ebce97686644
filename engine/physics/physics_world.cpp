/*
 * Runs a Bullet dynamics world as a subsystem of a World and keeps transforms and rigid bodies in
 * agreement. A step takes in what code moved, updates joints, applies drag and springs, simulates,
 * writes the poses back and then delivers contact events. Between steps, interpolated bodies may
 * show a blended pose, which the next step removes before anything else. The hasChanged flag of a
 * transform marks a move made by code, so the writes made here clear it unless Bullet still has to
 * hear of the change.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/spring_joint.h"

namespace engine {

// Registered where the service lives: a program that makes a physics world can load its types.
ENGINE_REGISTER_COMPONENT(BoxCollider);
ENGINE_REGISTER_COMPONENT(CapsuleCollider);
ENGINE_REGISTER_COMPONENT(CharacterJoint);
ENGINE_REGISTER_COMPONENT(HingeJoint);
ENGINE_REGISTER_COMPONENT(MeshCollider);
ENGINE_REGISTER_COMPONENT(Rigidbody);
ENGINE_REGISTER_COMPONENT(SphereCollider);
ENGINE_REGISTER_COMPONENT(SpringJoint);

using namespace physics_detail;

namespace {

// The latest world constructed takes this slot. Destroying a world empties it only if that world
// still holds it.
PhysicsWorld* currentWorld = nullptr;

float combine(CombineMode a, CombineMode b, float x, float y) {
    // std::max picks the later enumerator, so the order of CombineMode carries meaning. For 0.2
    // and 0.6, Average with Maximum gives 0.6, and Average on both sides gives 0.4.
    switch (std::max(a, b)) {
        case CombineMode::Minimum: return std::min(x, y);
        case CombineMode::Multiply: return x * y;
        case CombineMode::Maximum: return std::max(x, y);
        case CombineMode::Average: break;
    }
    return (x + y) * 0.5f;
}

// Bullet multiplies the two frictions; our materials say how to combine them.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    Collider* a = colliderOf(w0->getCollisionObject(), index0);
    Collider* b = colliderOf(w1->getCollisionObject(), index1);
    // When a side has no collider, the point keeps the friction and restitution Bullet has already
    // worked out.
    if (!a || !b) return false;
    const PhysicMaterial ma = a->material(), mb = b->material();
    point.m_combinedFriction = combine(ma.frictionCombine, mb.frictionCombine, ma.friction, mb.friction);
    point.m_combinedRestitution = combine(ma.bounceCombine, mb.bounceCombine, ma.bounciness, mb.bounciness);
    return true;
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.getDispatchInfo().m_useContinuous = true;
    // This hook is a Bullet global shared by all worlds in the process. combineMaterials uses no
    // world state, so setting it again for another world changes nothing.
    gContactAddedCallback = combineMaterials;
}

PhysicsWorld::Impl::~Impl() {
    // Constraints refer to bodies and so go before them. The loops walk copies, which leaves
    // detach free to change the lists themselves.
    for (ConstraintJoint* j : std::vector<ConstraintJoint*>(constraints)) detach(*j);
    springs.clear();
    for (Collider* c : std::vector<Collider*>(colliders)) detach(*c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies)) detach(*rb);
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {
    world_.addSubsystem(*this);
    currentWorld = this;
    // Components enabled before this world existed join now.
    for (Rigidbody* rb : world_.findAll<Rigidbody>())
        if (rb->isActiveAndEnabled()) impl_->attach(*rb);
    // Bodies are attached before these, because a collider can belong to a body and joints act on
    // bodies.
    for (Collider* c : world_.findAll<Collider>())
        if (c->isActiveAndEnabled()) impl_->attach(*c);
    for (SpringJoint* j : world_.findAll<SpringJoint>())
        if (j->isActiveAndEnabled()) impl_->attach(*j);
    for (ConstraintJoint* j : world_.findAll<ConstraintJoint>())
        if (j->isActiveAndEnabled()) impl_->attach(*j);
}

PhysicsWorld::~PhysicsWorld() {
    impl_.reset();
    world_.removeSubsystem(*this);
    if (currentWorld == this) currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }

Vector3 PhysicsWorld::gravity() const { return fromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::setGravity(const Vector3& g) { impl_->dynamics.setGravity(toBt(g)); }

void PhysicsWorld::shiftOrigin(const Vector3& offset) { impl_->shiftOrigin(offset); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // A layer outside 0 to 31 has no bit in the masks and is dropped. An unchanged setting returns
    // here too, which spares the refilter of everything.
    if (a < 0 || a > 31 || b < 0 || b > 31 || getIgnoreLayerCollision(a, b) == ignore) return;
    // Both directions are stored to keep the table symmetric: ignoring 3 with 5 sets bit 5 in row
    // 3 and bit 3 in row 5. Readers then need to test just one row.
    auto set = [&](int x, int y) {
        impl_->layerIgnore[x] = ignore ? impl_->layerIgnore[x] | (1u << y) : impl_->layerIgnore[x] & ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Bullet asks the filter when it adds an overlapping pair, so pairs that overlap already must
    // be filtered again to feel the new table.
    impl_->refilterAll();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerIgnore[a] >> b) & 1u;
}

namespace {
// The index fills the high 32 bits and the generation the low ones: index 2 with generation 3
// gives 0x200000003. Handles that share an index but differ in generation get different keys.
std::uint64_t keyOf(const Collider& c) {
    return (std::uint64_t{c.handleId().index} << 32) | c.handleId().generation;
}
std::pair<std::uint64_t, std::uint64_t> orderedKeys(const Collider& a, const Collider& b) {
    // The smaller key comes first, so (a, b) and (b, a) name the same pair. std::minmax returns
    // references to the two temporaries, and the by-value return type copies them before they end.
    return std::minmax(keyOf(a), keyOf(b));
}
}  // namespace

namespace physics_detail {
PairKey pairKey(const Collider& a, const Collider& b) {
    auto [x, y] = orderedKeys(a, b);
    return {x, y};
}
}  // namespace physics_detail

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (ignore == getIgnoreCollision(a, b)) return;
    if (ignore)
        impl_->ignoredPairs.insert(orderedKeys(a, b));
    else
        impl_->ignoredPairs.erase(orderedKeys(a, b));
    // Contacts belong to the collider's own collision object or to the body whose compound holds
    // it, so whichever exists is refiltered. A collider without state has nothing to refilter; its
    // pair stays stored.
    for (Collider* c : {&a, &b}) {
        ColliderState* s = c->colliderState();
        if (!s) continue;
        if (s->object) impl_->refilter(*s->object);
        if (s->compoundOwner) impl_->refilter(*s->compoundOwner->bodyState()->body);
    }
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl_->ignoredPairs.contains(orderedKeys(a, b));
}

bool PhysicsWorld::Impl::pairIgnored(const Entry& a, const Entry& b) const {
    if ((layerIgnore[a.layer] >> b.layer) & 1u) return true;
    if (ignoredPairs.empty()) return false;
    // Runs for every pair the broadphase finds: no copies.
    auto membersOf = [](const Entry& e) -> std::span<Collider* const> {
        // A lone collider is seen as a list of one through the entry's own pointer, and a body
        // lends its children list. The span owns nothing, so the entry must outlive it.
        if (e.collider) return {&e.collider, 1};
        if (e.body && e.body->bodyState()) return e.body->bodyState()->children;
        return {};
    };
    for (Collider* x : membersOf(a))
        for (Collider* y : membersOf(b))
            if (ignoredPairs.contains(orderedKeys(*x, *y))) return true;
    return false;
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }

void PhysicsWorld::setQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::physicsStep(float seconds) { impl_->step(seconds); }

void PhysicsWorld::afterPhysicsSteps() {
    const Clock& c = world_.clock();
    if (c.fixedDeltaTime <= 0) return;
    // The time left over after the fixed steps sets the blend: 0.005 s left of a 0.02 s step shows
    // bodies a quarter of the way from the previous pose to the latest. The check above prevents a
    // division by zero.
    impl_->showInterpolatedPoses(std::clamp(static_cast<float>(c.physicsAccumulator / c.fixedDeltaTime), 0.0f, 1.0f));
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Impl::step(float dt) {
    if (dt <= 0) return;
    ++stepCount;
    // Must come first: joints and springs read the transforms, and a blended pose would put their
    // anchors behind the simulated bodies.
    restoreSimulatedPoses();
    pushTransforms();
    updateJoints();
    applyDragAndSprings(dt);
    for (Rigidbody* rb : bodies) {
        BodyState& s = *rb->state_;
        // Taken after drag and springs, so it is the velocity the simulation starts from. The pose
        // saved below is where the next blend begins.
        s.preStepVelocity = s.body->getLinearVelocity();
        if (rb->interpolate_) s.previousPose = s.body->getWorldTransform();
    }
    // With zero substeps Bullet advances once by exactly dt and does no pacing of its own.
    dynamics.stepSimulation(dt, 0);
    // Poses are written back before events go out, so receivers find objects where the step left
    // them.
    pullTransforms();
    collectContacts();
    deliverEvents();
}

void PhysicsWorld::Impl::pushTransforms() {
    // Kinematic moves first: a body riding one as its child must see the move whatever the body order.
    for (Rigidbody* rb : bodies) {
        BodyState& s = *rb->state_;
        if (!s.hasMove) continue;
        s.hasMove = false;
        // Only the transform is written here; the loop below sees it as changed and carries it
        // into Bullet.
        rb->transform().setPositionAndRotation(fromBt(s.move.getOrigin()), fromBt(s.move.getRotation()));
    }
    for (Rigidbody* rb : bodies) {
        BodyState& s = *rb->state_;
        btRigidBody& body = *s.body;
        // Layer changes are found by comparison, so they reach the filter at the next push, not
        // when they are made.
        if (s.entry.layer != rb->object().layer()) {
            s.entry.layer = rb->object().layer();
            refilter(body);
        }
        Transform& t = rb->transform();
        if (!t.hasChanged()) continue;
        // Kinematic bodies keep their previous pose as the interpolation start: Bullet turns the
        // difference into a velocity, so friction carries what rests on them.
        body.setWorldTransform(poseOf(t));
        // For a dynamic body a set pose is a jump, not a motion, so the interpolation start
        // follows it. A sleeping body is woken to react to its new place.
        if (!rb->isKinematic_) {
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
        }
    }
    std::vector<Collider*> reparented;
    for (Collider* c : colliders) {
        ColliderState& s = *c->state_;
        Transform& t = c->transform();
        if (s.object && s.entry.layer != c->object().layer()) {
            s.entry.layer = c->object().layer();
            refilter(*s.object);
        }
        if (!t.hasChanged()) continue;
        const Vector3 scale = t.lossyScale();
        // The shape has the scale built in, so a new scale or a new owning body needs a reshape.
        // Signs are ignored: against a stored 2, a scale of -2 differs by 0. The tolerance absorbs
        // rounding in lossyScale.
        if (std::fabs(std::fabs(scale.x) - s.scale.x) + std::fabs(std::fabs(scale.y) - s.scale.y) +
                std::fabs(std::fabs(scale.z) - s.scale.z) > 1e-5f ||
            owningBody(*c) != s.entry.body) {
            reparented.push_back(c);
            continue;
        }
        if (s.object) {
            // A compound part on the body's own object moves with the body, so only parts on other
            // objects need a new local transform.
            s.object->setWorldTransform(poseOf(t) * s.shape->offset);
        } else if (s.compoundOwner && &c->object() != &s.compoundOwner->object()) {
            BodyState& b = *s.compoundOwner->state_;
            // The position in children is used as the compound's child index, so the two lists
            // must keep the same order.
            const auto it = std::find(b.children.begin(), b.children.end(), c);
            const btTransform local = poseOf(s.compoundOwner->transform()).inverse() * poseOf(t) * s.shape->offset;
            b.compound->updateChildTransform(static_cast<int>(it - b.children.begin()), local, true);
        }
    }
    // Done after the loop, so that reshape may change the collider and children lists.
    for (Collider* c : reparented) reshape(*c);
    // Cleared only now, because a body and a collider can share one transform and both loops must
    // see its change.
    for (Rigidbody* rb : bodies) rb->transform().setHasChanged(false);
    for (Collider* c : colliders) c->transform().setHasChanged(false);
}

void PhysicsWorld::Impl::applyDragAndSprings(float dt) {
    for (Rigidbody* rb : bodies) {
        btRigidBody& body = *rb->state_->body;
        if (rb->isKinematic_ || !body.isActive()) continue;
        // 1 / (1 + k dt) stays stable for any drag, unlike Bullet's clamped damping.
        body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb->drag_ * dt));
        btVector3 w = body.getAngularVelocity() / (1.0f + rb->angularDrag_ * dt);
        // Shortens the spin to the limit and keeps its axis: length 14 with a limit of 7 is
        // multiplied by 0.5.
        if (w.length() > rb->maxAngularVelocity_) w *= rb->maxAngularVelocity_ / w.length();
        body.setAngularVelocity(w);
    }
    for (SpringJoint* j : springs) {
        Rigidbody* own = j->object().getComponent<Rigidbody>();
        if (!own || !own->state_) continue;
        Rigidbody* other = j->connectedBody_.get();
        // A connected body that is not simulated puts the spring out of action, whereas having no
        // connected body ties it to a fixed point.
        if (other && !other->state_) continue;
        // A kinematic end (a hand's anchor) pulls the other end along and is not moved itself.
        const bool ownMoves = !own->isKinematic_;
        const bool otherMoves = other && !other->isKinematic_;
        if (!ownMoves && !otherMoves) continue;
        btRigidBody& a = *own->state_->body;
        btRigidBody* b = other ? other->state_->body.get() : nullptr;
        const btVector3 pa = toBt(own->transform().transformPoint(j->anchor_));
        // With no connected body, connectedAnchor_ is read as a world position instead of a local
        // one.
        const btVector3 pb = toBt(other ? other->transform().transformPoint(j->connectedAnchor_) : j->connectedAnchor_);
        btVector3 delta = pb - pa;
        const float distance = delta.length();
        // Between the limits the spring is slack. With limits 1 and 3, a distance of 5 gives 2 and
        // pulls the ends together, 2 gives 0, and 0.5 gives -0.5 and pushes them apart.
        const float stretch = distance > j->maxDistance_ ? distance - j->maxDistance_
                              : distance < j->minDistance_ ? distance - j->minDistance_ : 0.0f;
        // Ends that coincide give no direction to push along, and dividing by their distance would
        // fail.
        if (stretch == 0.0f || distance < 1e-6f) continue;
        const btVector3 dir = delta / distance;
        const btVector3 va = a.getVelocityInLocalPoint(pa - a.getCenterOfMassPosition());
        const btVector3 vb = b ? b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        // Positive when the ends move apart, as dir points from the own end to the other. The
        // damper then adds to the pull, and it reduces it while they approach.
        const float closing = (vb - va).dot(dir);
        // Force times dt: spring 100, stretch 0.5, no relative speed and dt 0.02 give an impulse
        // of 1.
        const btVector3 impulse = dir * ((j->spring_ * stretch + j->damper_ * closing) * dt);
        if (ownMoves) {
            a.applyImpulse(impulse, pa - a.getCenterOfMassPosition());
            a.activate(true);
        }
        if (otherMoves) {
            b->applyImpulse(-impulse, pb - b->getCenterOfMassPosition());
            b->activate(true);
        }
    }
}

void PhysicsWorld::Impl::updateJoints() {
    for (ConstraintJoint* j : constraints) {
        Rigidbody* own = j->object().getComponent<Rigidbody>();
        Rigidbody* other = j->connectedBody_.get();
        btRigidBody* a = own && own->state_ ? own->state_->body.get() : nullptr;
        btRigidBody* b = other && other->state_ ? other->state_->body.get() : nullptr;
        JointState& s = *j->state_;
        // The constraint refers to the Bullet bodies it was built with, so it is kept only while
        // both ends are still those same bodies.
        if (s.built && s.a == a && s.b == b) continue;
        dropJoint(*j);
        // The joint stays dropped while its own body or a named partner is not simulated, and is
        // tried again at the next step.
        if (!a || (other && !b)) continue;
        JointFrames f;
        f.a = a;
        f.b = b;
        btVector3 axis = toBt(j->axis_.normalized());
        // A zero axis cannot span a frame, so the x axis stands in.
        if (axis.fuzzyZero()) axis.setValue(1, 0, 0);
        btVector3 side, up;
        btPlaneSpace1(axis, side, up);
        // btMatrix3x3 takes its values row by row, so axis, side and up become the columns and the
        // frame's x axis is the joint axis. An axis of (1, 0, 0) gives the identity.
        f.inA = btTransform(btMatrix3x3(axis.x(), side.x(), up.x(), axis.y(), side.y(), up.y(), axis.z(), side.z(),
                                        up.z()),
                            toBt(j->anchor_));
        const btTransform world = poseOf(own->transform()) * f.inA;
        // Derived from the poses of this moment, so both frames coincide at the start and the
        // joint does not pull the bodies when it is built.
        f.inB = b ? poseOf(other->transform()).inverse() * world : world;
        s.built = j->buildConstraint(f);
        s.a = a;
        s.b = b;
        // The flag turns off collision between the two linked bodies, which may overlap at the
        // joint.
        dynamics.addConstraint(s.built->constraint.get(), true);
    }
}

void PhysicsWorld::Impl::pullTransforms() {
    // Parents first, so a child body placed after its parent keeps its own pose.
    pullOrder.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody* rb = bodies[i];
        // Kinematic bodies are driven by their transforms and sleeping ones have not moved, so
        // neither is read back. The index settles equal depths before the pointers would be
        // compared, which keeps the order repeatable.
        if (!rb->isKinematic_ && rb->state_->body->isActive()) pullOrder.emplace_back(depthOf(rb->transform()), i, rb);
    }
    std::sort(pullOrder.begin(), pullOrder.end());  // by depth, then the bodies' own order
    for (auto& [depth, index, rb] : pullOrder) {
        const btTransform& pose = rb->state_->body->getWorldTransform();
        rb->transform().setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Without this the next pushTransforms would take the simulated pose for a move by code
        // and send it back, waking the body each time.
        rb->transform().setHasChanged(false);
    }
}

void PhysicsWorld::Impl::restoreSimulatedPoses() {
    for (Rigidbody* rb : bodies) {
        BodyState& s = *rb->state_;
        if (!s.showsBlend) continue;
        s.showsBlend = false;
        // What code set since the blend wins, position and rotation apart: an arrow turned along its
        // flight keeps its simulated place, a body put somewhere by hand goes there.
        Transform& t = rb->transform();
        const Vector3 p = t.position();
        const Quaternion r = t.rotation();
        // hasChanged does not tell which part changed, so each is compared with what was shown.
        // The squared limit of 1e-8 stands for a distance of 0.0001.
        const bool moved = t.hasChanged() && (p - s.shownPosition).sqrMagnitude() > 1e-8f;
        // The absolute value is needed because q and -q are the same rotation.
        const bool turned = t.hasChanged() && std::fabs(Quaternion::dot(r, s.shownRotation)) < 1 - 1e-6f;
        const btTransform& pose = s.body->getWorldTransform();
        t.setPositionAndRotation(moved ? p : fromBt(pose.getOrigin()), turned ? r : fromBt(pose.getRotation()));
        // Stays set only for a real change, which pushTransforms then takes into Bullet.
        t.setHasChanged(moved || turned);
    }
}

void PhysicsWorld::Impl::showInterpolatedPoses(float fraction) {
    for (Rigidbody* rb : bodies) {
        BodyState& s = *rb->state_;
        if (!rb->interpolate_ || rb->isKinematic_ || !s.body->isActive()) continue;
        Transform& t = rb->transform();
        if (s.showsBlend && t.hasChanged()) continue;  // the next step takes in what code set
        const btTransform& now = s.body->getWorldTransform();
        // Remembered so that restoreSimulatedPoses can tell a later move by code from the blend.
        // The Bullet body itself keeps its simulated pose.
        s.shownPosition = fromBt(s.previousPose.getOrigin().lerp(now.getOrigin(), fraction));
        s.shownRotation = fromBt(s.previousPose.getRotation().slerp(now.getRotation(), fraction));
        t.setPositionAndRotation(s.shownPosition, s.shownRotation);
        t.setHasChanged(false);
        s.showsBlend = true;
    }
}

void PhysicsWorld::Impl::shiftOrigin(const Vector3& offset) {
    pushTransforms();  // moves made since the last step must not be lost when the flags are cleared below
    const btVector3 d = toBt(offset);
    // Only roots are moved, as their children follow through the hierarchy.
    for (auto& scene : world.scenes())
        for (Object* root : scene->roots()) root->transform().setPosition(root->transform().position() + offset);
    // The interpolation pose shifts by the same amount, so Bullet sees no motion in the jump. The
    // bounds are refreshed at once to match the new place.
    auto shift = [&](btCollisionObject& o) {
        o.getWorldTransform().getOrigin() += d;
        o.getInterpolationWorldTransform().getOrigin() += d;
        dynamics.updateSingleAabb(&o);
    };
    for (Rigidbody* rb : bodies) {
        shift(*rb->state_->body);
        // The blend start and the shown position must shift too. Otherwise the next blend would
        // sweep across the whole offset, and restoreSimulatedPoses would measure against a place
        // that no longer applies.
        rb->state_->previousPose.getOrigin() += d;
        rb->state_->shownPosition += offset;
    }
    for (Collider* c : colliders)
        if (c->state_->object) shift(*c->state_->object);
    // The transforms moved with the bodies: nothing needs pushing.
    for (Rigidbody* rb : bodies) rb->transform().setHasChanged(false);
    for (Collider* c : colliders) c->transform().setHasChanged(false);
}

}  // namespace engine
