/*
 * Checks that joints hold bodies together, and let go when they should. Spring, hinge and
 * character joints are added to objects in a PhysicsScene, connected to another body or left tied
 * to a point in the world, and judged after some simulated time by where the bodies end up. A
 * joint that loses its connected body, is switched off with its object, or is disabled must leave
 * the simulation working.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using namespace physics_testing;

TEST(Joints, ASpringHoldsABodyNearItsAnchorUntilDisconnected) {
    PhysicsScene s;
    Object& bob = s.body("Bob", {0, 10, 0});
    auto* spring = bob.addComponent<SpringJoint>();
    // With no body connected, this anchor is a point in the world.
    spring->setConnectedAnchor({0, 10, 0});
    spring->setSpring(200);
    spring->setDamper(10);
    // The spring does not pull within 0.5 m. Beyond that a 1 kg body stretches it by 9.81 / 200,
    // about 0.05 m, so it hangs near y = 9.45.
    spring->setDistanceRange(0, 0.5f);
    s.seconds(4);
    // Rest stretch is m g / k past the free range.
    EXPECT_NEAR(Vector3::distance(bob.transform().position(), {0, 10, 0}), 0.5f + 9.81f / 200, 0.05f);
    EXPECT_LT(rb(bob).velocity().magnitude(), 0.1f);

    Object& other = s.body("Other", {0, 10, 0});
    rb(other).setIsKinematic(true);
    spring->connect(&rb(other));
    // The spring must drop its pointer to the destroyed body and hold to the world point again,
    // which leaves the bob at the same height.
    s.headless.world().destroy(other);
    s.seconds(0.5);
    EXPECT_EQ(spring->connectedBody(), nullptr);
    EXPECT_NEAR(bob.transform().position().y, 10 - 0.5f - 9.81f / 200, 0.1f);

    bob.setActive(false);  // leaving the world with a joint must not upset it
    bob.setActive(true);
    spring->setEnabled(false);
    // One second of free fall is about 4.9 m, which takes the bob from 9.45 to about 4.55, below
    // the limit of 5.
    s.seconds(1);
    EXPECT_LT(bob.transform().position().y, 5.0f);
}

// A hand's anchor: a kinematic body moved by code, pulling a loose body after it on its spring.
TEST(Joints, AKinematicAnchorCarriesTheBodyOnItsSpring) {
    PhysicsScene s;
    Object& hand = s.headless.create("Hand");
    hand.transform().setPosition({0, 3, 0});
    auto* anchorBody = hand.addComponent<Rigidbody>();
    anchorBody->setIsKinematic(true);
    auto* spring = hand.addComponent<SpringJoint>();
    spring->setSpring(75);
    spring->setDamper(1);
    Object& crate = s.body("Crate", {0, 3, 0});
    rb(crate).setDrag(10);
    // Here the joint sits on the kinematic hand and pulls the connected body, the reverse of a
    // body hanging from its own joint.
    spring->connect(&rb(crate));
    for (int frame = 0; frame < 120; ++frame) {
        hand.transform().setPosition({frame * 0.02f, 3, 0});
        s.headless.step();
    }
    const Vector3 held = crate.transform().position();
    // The last position set is for frame 119, so the hand ends at 2.38; the crate may trail it by
    // 0.4 m.
    EXPECT_NEAR(held.x, 119 * 0.02f, 0.4f) << "it follows the hand";
    // A 1 kg crate stretches the spring by 9.81 / 75, about 0.13 m.
    EXPECT_GT(held.y, 2.0f) << "the spring bears its weight";
    EXPECT_NEAR(hand.transform().position().y, 3, 1e-4f) << "the kinematic end is not pulled";
}

TEST(Joints, ADroppedRagdollStaysConnectedAndSettles) {
    PhysicsScene s;
    s.ground();
    // A chain of three limbs along X, joined at their touching faces, dropped with a spin.
    std::vector<Object*> limbs;
    for (int i = 0; i < 3; ++i) {
        Object& limb = s.box("Limb" + std::to_string(i), {i * 1.0f, 3, 0}, {1, 0.3f, 0.3f});
        limb.addComponent<Rigidbody>();
        limbs.push_back(&limb);
    }
    auto* hinge = limbs[1]->addComponent<HingeJoint>();
    hinge->connect(&rb(*limbs[0]));
    // The limbs are 1 m long with centres 1 m apart, so -0.5 on this one is the point where it
    // touches the end of the previous limb.
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->setAxis({0, 0, 1});
    hinge->setLimits(true, -60, 60);
    auto* cone = limbs[2]->addComponent<CharacterJoint>();
    cone->connect(&rb(*limbs[1]));
    cone->setAnchor({-0.5f, 0, 0});
    // The spin is about Z, the hinge's own axis, so it bends the chain in the plane the hinge
    // allows.
    rb(*limbs[2]).setAngularVelocity({0, 0, 5});
    s.seconds(5);
    for (int i = 1; i < 3; ++i) {
        // Both points were one when the chain was built; a gap of 5 cm or more means the joint has
        // come apart.
        const Vector3 joint = limbs[i]->transform().transformPoint({-0.5f, 0, 0});
        const Vector3 parentEnd = limbs[i - 1]->transform().transformPoint({0.5f, 0, 0});
        EXPECT_LT(Vector3::distance(joint, parentEnd), 0.05f) << i;
    }
    for (Object* limb : limbs) {
        EXPECT_LT(rb(*limb).velocity().magnitude(), 0.05f) << limb->name();
        // A limb lying flat has its centre at 0.15 and one standing on end at 0.5. The bounds
        // allow any such pose but not one hanging in the air or sunk into the ground.
        EXPECT_LT(limb->transform().position().y, 0.6f) << limb->name();
        EXPECT_GT(limb->transform().position().y, 0.1f) << limb->name();
    }
}

}  // namespace
