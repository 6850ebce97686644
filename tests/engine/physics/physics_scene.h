/*
 * Gives the physics tests a world they can fill with boxes and bodies, step through simulated time
 * and question afterwards. PhysicsScene owns the world and its physics, while ContactLog sits on
 * an object as a component and stores the events sent to it for later comparison.
 */
#pragma once
// A headless world with real Bullet behind it, and the few builders the physics tests share.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless_world.h"

namespace physics_testing {

// Records every trigger and collision event its object receives, in order.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;

    void onTriggerEnter(engine::Collider& c) override { add("trigger enter ", c.object().name()); }
    void onTriggerStay(engine::Collider& c) override { add("trigger stay ", c.object().name()); }
    void onTriggerExit(engine::Collider& c) override { add("trigger exit ", c.object().name()); }
    void onCollisionEnter(const engine::Collision& c) override {
        add("collision enter ", c.object->name());
        // Kept on enter only, so at(0) is the first contact and the size counts enters.
        collisions.push_back(c);
    }
    void onCollisionStay(const engine::Collision& c) override { add("collision stay ", c.object->name()); }
    void onCollisionExit(const engine::Collision& c) override { add("collision exit ", c.object->name()); }

    // Runs of the same event read as one, so sequences do not depend on step counts.
    std::vector<std::string> phases() const {
        // Only neighbours are merged: enter, stay, stay, exit gives three entries, but stays from
        // two objects that alternate remain separate.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    void add(const char* what, const std::string& name) { events.push_back(what + name); }
};

struct PhysicsScene {
    // This must be declared before physics, which takes its world on construction and is destroyed
    // first.
    testing_support::HeadlessWorld headless;
    engine::PhysicsWorld physics{headless.world()};

    engine::Object& box(const std::string& name, engine::Vector3 position, engine::Vector3 size, int layer = 0) {
        engine::Object& o = headless.create(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        // With a collider and no Rigidbody the object stays static until a caller adds one.
        o.addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    engine::Object& ground(int layer = 0) { return box("Ground", {0, -0.5f, 0}, {40, 1, 40}, layer); }
    engine::Object& body(const std::string& name, engine::Vector3 position, int layer = 0) {
        engine::Object& o = box(name, position, {1, 1, 1}, layer);
        o.addComponent<engine::Rigidbody>();
        return o;
    }
    void seconds(double s) { headless.advance(s); }
};

// The object must already have a Rigidbody, as the pointer is not checked.
inline engine::Rigidbody& rb(engine::Object& o) { return *o.getComponent<engine::Rigidbody>(); }
// The first call attaches the recorder, so make it before the events of interest; later calls
// return the same log.
inline ContactLog& log(engine::Object& o) {
    if (auto* l = o.getComponent<ContactLog>()) return *l;
    return *o.addComponent<ContactLog>();
}

}  // namespace physics_testing
