// The aim assist: a soldier's aim-assist collider under the crosshair draws the view toward
// its middle a step a frame, whichever way the soldier faces, rests within its dead band,
// reaches soldiers far off, and leaves the view alone when nothing is under the crosshair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "game/aim_assist.h"
#include "player/smooth_mouse_look.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Vector3;

class AimAssistTest : public ::testing::Test {
protected:
    // A head at eye height looking along +z, a small wall ahead that is no aim target, and a
    // soldier stand-in: a body carrying its aim-assist capsule (a trigger on layer 24) off its origin.
    void SetUp() override {
        const auto errors = w.loadSceneJson(R"({"objects": [
            {"name": "Head", "position": [0, 1.6, 0], "components": [{"type": "SmoothMouseLook", "smoothSpeed": 1}],
             "children": [{"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
            {"name": "Aid", "components": [{"type": "AimAssist", "Cam": "cam", "layerMask": 16777216}]},
            {"name": "Wall", "position": [0, 1.6, 5], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
            {"name": "Soldier", "position": [30, 0, 10], "components": [{"type": "Rigidbody", "isKinematic": true}],
             "children": [{"name": "Aim Assist", "layer": 24, "position": [0.15, 1, 0], "components": [
               {"type": "CapsuleCollider", "radius": 0.6, "height": 2, "isTrigger": true}]}]}]})");
        ASSERT_TRUE(errors.empty()) << errors.front();
        look = w.find("Head")->getComponent<SmoothMouseLook>();
        aid = w.find("Aid")->getComponent<AimAssist>();
        w.step(2);
    }
    // The soldier turned by `facing` degrees with its capsule's middle `across` metres right of
    // the view's line and `distance` ahead; the view straight ahead again, not yet assisted.
    void place(float facing, float across, float distance = 10) {
        aid->setEnabled(false);
        engine::Transform& soldier = w.find("Soldier")->transform();
        soldier.setRotation(engine::Quaternion::euler(0, facing, 0));
        soldier.setPosition(Vector3{across, 0, distance} - soldier.rotation() * Vector3{0.15f, 0, 0});
        look->rotationX = 0;
        w.find("Head")->transform().setRotation(engine::Quaternion::identity());
        w.step(2);
        aid->setEnabled(true);
    }
    // Degrees between the view and the soldier's middle, sideways only.
    float offAim() {
        const engine::Transform& cam = w.find("Main Camera")->transform();
        Vector3 to = w.find("Aim Assist")->transform().position() - cam.position();
        Vector3 ahead = cam.forward();
        to.y = ahead.y = 0;
        return Vector3::angle(ahead, to);
    }
    // The step the view took in one frame.
    float turnInOneFrame() {
        const float before = look->rotationX;
        w.step();
        return look->rotationX - before;
    }

    testing_support::HeadlessWorld w;
    engine::PhysicsWorld physics{w.world()};
    engine::Renderer renderer{w.world(), engine::RenderBackend::Null};
    SmoothMouseLook* look = nullptr;
    AimAssist* aid = nullptr;
};

TEST_F(AimAssistTest, DrawsTheViewToTheSoldiersMiddleWhicheverWayItFaces) {
    struct Case {
        const char* facing;
        float yaw;
    };
    for (const Case c : {Case{"toward", 180}, Case{"away", 0}, Case{"side-on", 90}, Case{"other side", -90}})
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.facing) + (side < 0 ? ", left" : ", right"));
            place(c.yaw, side * 0.45f);
            const float start = offAim();
            ASSERT_GT(start, 1.5f);
            EXPECT_NEAR(std::fabs(turnInOneFrame()), aid->aimSpeed, 1e-4f);
            EXPECT_TRUE(look->AutoAim);
            w.step(90);
            EXPECT_LT(offAim(), 0.5f) << "from " << start << " degrees";
            EXPECT_TRUE(look->AutoAim) << "still on the soldier";
        }
}

TEST_F(AimAssistTest, RestsWithinItsDeadBandAndStepsOutsideIt) {
    struct Case {
        float offset;  // of the collider's middle from the crosshair, metres across
        bool turns;
    };
    for (const Case c : {Case{0.03f, false}, Case{-0.03f, false}, Case{0.06f, true}, Case{-0.06f, true}}) {
        SCOPED_TRACE(c.offset);
        place(90, c.offset);
        EXPECT_NEAR(std::fabs(turnInOneFrame()), c.turns ? aid->aimSpeed : 0, 1e-4f);
    }
}

TEST_F(AimAssistTest, ReachesSoldiersFarOffButNotThroughNothing) {
    place(180, 0.3f, 400);
    EXPECT_NEAR(std::fabs(turnInOneFrame()), aid->aimSpeed, 1e-4f);
    EXPECT_TRUE(look->AutoAim) << "the ray reaches 400 m";
    EXPECT_TRUE(std::isfinite(aid->target.x) && std::isfinite(aid->target.z));
    EXPECT_NEAR(aid->target.z, 400, 1) << "the measurement is the point hit";

    w.find("Soldier")->transform().setPosition({30, 0, 10});
    w.step(2);
    EXPECT_FALSE(look->AutoAim) << "the wall in front is not an aim target";
    EXPECT_FLOAT_EQ(turnInOneFrame(), 0);
}

TEST_F(AimAssistTest, AFrozenGameKeepsItsView) {
    place(180, 0.3f);
    engine::Time::setTimeScale(0);
    EXPECT_FLOAT_EQ(turnInOneFrame(), 0);
    w.step(30);
    engine::Time::setTimeScale(1);
    EXPECT_NEAR(std::fabs(turnInOneFrame()), aid->aimSpeed, 1e-4f);
}

}  // namespace
