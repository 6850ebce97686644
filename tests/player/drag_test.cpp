// Carrying loose bodies: what lets a hold grab, the throw by mass, letting go when the body
// leaves reach, is destroyed or blows up in the hands, and a floating body falling once taken.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "player/drag_rigidbody.h"
#include "tests/player/player_fixture.h"
#include "weapons/explosive_object.h"
#include "weapons/weapon_behavior.h"

namespace {

using engine::Vector3;

// A table whose top is just under the eye, a crate on it 1.8 m ahead of the camera.
constexpr const char* kTable = R"({"name": "Table", "position": [0, 0.65, 1.8],
     "components": [{"type": "BoxCollider", "size": [2, 1.3, 1]}]},
    {"name": "Crate", "position": [0, 1.5, 1.8],
     "components": [{"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                    {"type": "AudioSource", "playOnAwake": false},
                    {"type": "ExplosiveObject", "hitPoints": 1000, "radius": 0.1}]})";

// Plays the use and fire buttons against a crate on a table and watches the drag component, its
// spring joint and the crate's body. Setup loads the scene, adds the component to the player and
// steps once. A hold leaves the button down when it returns, so a test can look at the carry in
// progress, and must then release it before another press can count. The crate keeps its motion
// between steps, so tests that grab repeatedly put it back and let it settle first.
class Dragging : public player_test::PlayerFixture {
protected:
    // The scene has to be loaded before the player can be looked up. A layersToDrag of 1 admits
    // layer 0.
    void SetUp() override {
        load("", kTable);
        drag = object("Player").addComponent<DragRigidbody>();
        drag->layersToDrag = 1;
        frame();
    }
    // Looks the crate up by name on each call, so it also finds a crate loaded later under that
    // name. One must exist when it is called.
    engine::Rigidbody& crate() { return *object("Crate").getComponent<engine::Rigidbody>(); }
    // The table top is at 0.65 + 0.65 = 1.3 and the crate is 0.4 high, so 1.5 is its resting
    // height. Clearing both velocities stops it from sliding on after a throw.
    void putCrateBack() {
        crate().transform().setPositionAndRotation({0, 1.5f, 1.8f}, engine::Quaternion::identity());
        crate().setVelocity({});
        crate().setAngularVelocity({});
    }
    void holdUse(double seconds) {
        engine::Input::setVirtualButton("Use", true);
        headless.advance(seconds);
    }
    void releaseUse() {
        engine::Input::setVirtualButton("Use", false);
        frame(2);
    }
    // Whether holding the use input for `seconds` picked the crate up at any moment.
    bool grabsWhileHeld(double seconds) {
        // Runs whole frames, 12 for 0.2 s and 36 for 0.6 s, then releases the button, puts the
        // crate back and waits half a second, so the next hold starts from the same state.
        engine::Input::setVirtualButton("Use", true);
        bool grabbed = false;
        for (int f = 0; f < seconds * 60; ++f) {
            frame();
            // Keeps a grab that ends before the hold does, which a single look at the end would
            // miss.
            grabbed = grabbed || drag->dragState;
        }
        releaseUse();
        putCrateBack();
        frame(30);
        return grabbed;
    }
    // Returns right after the frame that saw the press, so velocities and time stamps can be read
    // before another step changes them.
    void tapFire() {
        engine::Input::setVirtualButton("Fire", true);
        frame();
        engine::Input::setVirtualButton("Fire", false);
    }

    DragRigidbody* drag = nullptr;
};

// Each case spoils one condition, holds the button and restores the condition. The tap and the
// plain hold differ in length alone, which places the start of a grab between 0.2 and 0.6 seconds.
TEST_F(Dragging, AHoldOnALooseBodyInReachGrabsItAndNothingElseDoes) {
    struct Case {
        const char* what;
        double hold;
        std::function<void()> set;
        std::function<void()> unset;
        bool grabs;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a tap is the use action", 0.2, nothing, nothing, false},
        {"a hold", 0.6, nothing, nothing, true},
        {"no layers to drag", 0.6, [&] { drag->layersToDrag = 0; }, [&] { drag->layersToDrag = 1; }, false},
        {"a kinematic body", 0.6, [&] { crate().setIsKinematic(true); }, [&] { crate().setIsKinematic(false); }, false},
        {"out of reach", 0.6,
         [&] {
             // The table moves along, so the crate still rests on something and distance is the
             // one thing that differs.
             object("Table").transform().setPosition({0, 0.65f, 4.5f});
             crate().transform().setPosition({0, 1.5f, 4.5f});
         },
         [&] { object("Table").transform().setPosition({0, 0.65f, 1.8f}); }, false},
        {"a dead player", 0.6, [&] { player->hitPoints = 0; }, [&] { player->hitPoints = 100; }, false},
    };
    for (const Case& c : cases) {
        c.set();
        frame(2);
        EXPECT_EQ(grabsWhileHeld(c.hold), c.grabs) << c.what;
        c.unset();
        // Needed a second time after the out-of-reach case: the crate was put back while the table
        // was still away, so it fell.
        putCrateBack();
        frame(2);
    }
}

// A press that finds nothing is used up. The second half second brings the hold to 1 s with the
// crate in view, longer than the 0.6 s that normally grabs, and still nothing may happen until the
// button has been released.
TEST_F(Dragging, AHoldOnEmptySpaceBlocksGrabbingUntilTheUseInputIsLetGo) {
    object("Main Camera").transform().setLocalEulerAngles({0, 90, 0});
    holdUse(0.5);
    EXPECT_TRUE(player->pressButtonUpState);
    object("Main Camera").transform().setLocalEulerAngles({0, 0, 0});
    headless.advance(0.5);
    EXPECT_FALSE(drag->dragState) << "still the same press";
    releaseUse();
    EXPECT_TRUE(grabsWhileHeld(0.6));
}

// The speed gained is impulse / mass. At 2 kg that equals throwForce; at 0.4 kg the impulse is
// throwForce * 0.5, giving 1.25 times throwForce. The drag of 0.3 serves as a marker to show that
// the carry restores the body's own value.
TEST_F(Dragging, AThrowPushesAlongTheViewByTheBodysMassLightBodiesAsHalfAKilogram) {
    // The gun in hand only carries the time of its last shot, which soldiers listen for.
    engine::Object& holder = headless.create("Gun Holder");
    holder.setActive(false);
    WeaponBehavior* gun = holder.addComponent<WeaponBehavior>();
    player->WeaponBehaviorComponent = gun;
    for (const float mass : {0.4f, 2.0f}) {
        SCOPED_TRACE(mass);
        crate().setMass(mass);
        crate().setDrag(0.3f);
        holdUse(1.5);
        ASSERT_TRUE(drag->dragState);
        EXPECT_FLOAT_EQ(crate().drag(), drag->drag) << "the carry's own drag";
        // The spring may still be moving the crate, so only the change across the throw is
        // compared.
        const Vector3 before = crate().velocity();
        tapFire();
        EXPECT_FLOAT_EQ(gun->shootStartTime, engine::Time::time()) << "a throw is heard as a shot";
        const float impulse = drag->throwForce * (mass >= 1 ? mass : 0.5f);
        EXPECT_NEAR((crate().velocity() - before).z, impulse / mass, 0.3f);
        EXPECT_FALSE(drag->dragState);
        EXPECT_FLOAT_EQ(crate().drag(), 0.3f) << "its own drag back";
        EXPECT_EQ(drag->springJoint->connectedBody(), nullptr);
        // The throw ends the carry with the button still down; the next mass needs a new press.
        releaseUse();
        putCrateBack();
        frame(30);
    }
}

// Three ways to lose the body during a carry, all of which must clear dragState although the
// button stays down. Where the joint is checked, it must have let go as well.
TEST_F(Dragging, ItLetsGoOfABodyThatLeavesReachIsDestroyedOrBlowsUp) {
    holdUse(1);
    ASSERT_TRUE(drag->dragState);
    crate().transform().setPosition({0, 1.5f, 6});
    frame(2);
    EXPECT_FALSE(drag->dragState) << "a body caught or pushed away is dropped";
    EXPECT_EQ(drag->springJoint->connectedBody(), nullptr);
    releaseUse();
    putCrateBack();
    frame(30);

    auto* explosive = object("Crate").getComponent<ExplosiveObject>();
    holdUse(1);
    ASSERT_TRUE(drag->dragState);
    // The damage exceeds the crate's 1000 hit points, so it goes off while being held.
    explosive->ApplyDamage(5000);
    headless.advance(0.4);
    EXPECT_FALSE(drag->dragState) << "what is left of a barrel that went off is no body to carry";
    EXPECT_EQ(drag->springJoint->connectedBody(), nullptr);
    releaseUse();
    headless.advance(0.5);
    EXPECT_EQ(headless.find("Crate"), nullptr) << "its sound ended, it is gone";

    // Another crate, destroyed in the hands.
    ASSERT_TRUE(headless.loadSceneJson(R"({"objects": [)" + std::string(kTable) + "]}", "More").empty());
    frame();
    holdUse(1);
    ASSERT_TRUE(drag->dragState);
    headless.world().destroy(object("Crate"));
    frame(2);
    EXPECT_FALSE(drag->dragState);
    EXPECT_TRUE(player->pressButtonUpState) << "a new grab needs a new press";
    releaseUse();
}

// With the table switched off and gravity disabled, nothing but the grab can make the crate fall.
// One second of free fall covers about 4.9 m, far more than the drop from 1.5 to below 0.5.
TEST_F(Dragging, AFloatingBodyFallsOnceItHasBeenTakenAndLetGo) {
    object("Table").setActive(false);
    crate().setUseGravity(false);
    frame(30);
    EXPECT_NEAR(crate().transform().position().y, 1.5f, 0.05f) << "it hangs in the air";
    holdUse(0.6);
    releaseUse();
    headless.advance(1);
    EXPECT_LT(crate().transform().position().y, 0.5f);
}

}  // namespace
