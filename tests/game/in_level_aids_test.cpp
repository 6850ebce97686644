// The small level aids: the kill effect's one instance and its timing, the slider health
// bar, the weapon-view zoom, and the one-purpose parts (switch off, detach, spinners,
// face the viewer, the active scene, drag to spin).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/disable_object.h"
#include "game/distortion_effect.h"
#include "game/enemy_health_bar.h"
#include "game/gun_camera.h"
#include "game/pata_bhutta_gol_gol.h"
#include "tests/engine/math/math_expect.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Vector3;

// Loads small scenes from text into a headless world with input, a null renderer and UI, then
// calls a component's methods or steps frames and reads back transforms, slider values and active
// flags. The kill effect is timed in seconds, so its test uses advance; the zoom and the spinners
// move a set amount each frame, so theirs count frames with step.
class Aids : public ::testing::Test {
protected:
    // Takes the scene's objects as comma-separated JSON without the surrounding brackets, which
    // are added here.
    void load(const std::string& objects) {
        const auto errors = w.loadSceneJson(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // Any object of that name, switched off or not.
    engine::Object& object(std::string_view name) {
        // Searches every scene, since a test may make another one active, and passes over objects
        // waiting to be destroyed. The first match wins, so names should be unique within a test.
        for (const auto& scene : w.world().scenes())
            for (const auto& o : scene->objects())
                if (o->name() == name && !o->destroyPending()) return *o;
        throw std::runtime_error("no object " + std::string(name));
    }
    // An angle that can wrap round, so callers compare two readings with deltaAngle rather than by
    // subtraction.
    float yawOf(std::string_view name) { return object(name).transform().eulerAngles().y; }

    // The systems below are constructed from this world, so it has to stay first: members are
    // built in order and destroyed in reverse.
    testing_support::HeadlessWorld w;
    engine::InputSystem input{w.world()};
    engine::Renderer renderer{w.world(), engine::RenderBackend::Null};
    engine::UiSystem ui{w.world()};
};

TEST_F(Aids, TheKillEffectIsOnePerLevelAndShowsForItsTimeFromTheLastPlay) {
    load(R"({"name": "Kill Effect", "components": [{"type": "distortion_effect", "Effect": "ring", "_stopAfter": 3}],
             "children": [{"id": "ring", "name": "Ring", "active": false}]},
            {"name": "Second Effect", "components": [{"type": "distortion_effect"}]})");
    distortion_effect* first = object("Kill Effect").getComponent<distortion_effect>();
    // The instance is set as soon as the scene has loaded, before a frame has run.
    EXPECT_EQ(distortion_effect::Instance.get().get(), first);
    w.step();
    // The lookup would throw if the whole object had gone, so this also shows that just the
    // component was removed.
    EXPECT_EQ(object("Second Effect").getComponent<distortion_effect>(), nullptr) << "a second one removes itself";

    engine::Object& ring = object("Ring");
    first->playEffect();
    EXPECT_TRUE(ring.activeSelf());
    w.advance(2);
    first->playEffect();  // another kill while it shows
    w.advance(2);
    // 4 s after the first play and 2 s after the second; a timer kept from the first would have
    // ended at 3 s.
    EXPECT_TRUE(ring.activeSelf()) << "the later kill gets its full time";
    w.advance(1.1);
    EXPECT_FALSE(ring.activeSelf());
}

TEST_F(Aids, TheSliderHealthBarTakesItsMaximumAndHealth) {
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"id": "slider", "name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
            {"name": "Bar", "components": [{"type": "EnemyHealthBar", "slider": "slider"}]})");
    auto& bar = *object("Bar").getComponent<EnemyHealthBar>();
    const engine::Slider& slider = *object("Slider").getComponent<engine::Slider>();
    bar.SetMaxHealth(250);
    EXPECT_FLOAT_EQ(slider.maxValue, 250);
    // No SetHealth call has been made yet: setting the maximum moves the value as well.
    EXPECT_FLOAT_EQ(slider.value(), 250);
    bar.SetHealth(120);
    EXPECT_FLOAT_EQ(slider.value(), 120);
    bar.SetMaxHealth(80);
    EXPECT_FLOAT_EQ(slider.value(), 80) << "a new maximum fills the bar";
}

TEST_F(Aids, TheWeaponViewEasesNinePerCentAFrameTowardTheMarkOfItsZoom) {
    load(R"({"id": "near", "name": "Zoomed", "position": [0, 0, 1]}, {"id": "far", "name": "Unzoomed", "position": [0, 0, -1]},
            {"name": "Gun Camera", "components": [{"type": "GunCamera", "zoomedPos": "near", "unZoomedPos": "far"}]})");
    engine::Object& camera = object("Gun Camera");
    auto& gun = *camera.getComponent<GunCamera>();
    // Starts midway between the marks at z = 1 and z = -1, so the first step covers 9% of exactly
    // one metre.
    camera.transform().setPosition({0, 0, 0});
    gun.ZoomCam();
    w.step();
    EXPECT_NEAR(camera.transform().position().z, 0.09f, 1e-5f);
    w.step();
    // The second step is 9% of the 0.91 m still to go, which brings z to about 0.172.
    EXPECT_NEAR(camera.transform().position().z, 0.09f + 0.91f * 0.09f, 1e-5f);
    gun.UnZoomCam();
    // Each frame leaves 91% of the distance, so the camera nears the mark without landing on it;
    // after 200 frames the rest is far below the tolerance.
    w.step(200);
    EXPECT_TRUE(engine::vectorsNear(camera.transform().position(), {0, 0, -1}, 1e-3f));
}

TEST_F(Aids, OnePurposePartsDoTheirOneThing) {
    load(R"({"name": "Badge", "components": [{"type": "disableobject"}]},
            {"name": "Holder", "position": [5, 0, 0], "children": [
              {"name": "Loose", "position": [1, 2, 3], "components": [{"type": "ParentNull"}]}]},
            {"name": "Pickup Spinner", "rotation": [90, 0, 0], "components": [{"type": "RotatePickUp", "speed": 2}]},
            {"name": "Fan", "components": [{"type": "RotateScript"}]},
            {"name": "Label", "position": [0, 3, 0], "components": [{"type": "LookAtCam"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [10, 1.5, 0], "components": [{"type": "Camera"}]},
            {"name": "Other Scene Setter", "components": [{"type": "activescene", "ActiveScene": "Other"}]})");
    // Created before the first frame, so the scene that ActiveScene names exists by the time the
    // steps run.
    engine::Scene& other = w.world().createScene("Other");
    w.step(10);

    engine::Object& badge = object("Badge");
    badge.getComponent<disableobject>()->_le();
    EXPECT_FALSE(badge.activeSelf());

    engine::Transform& loose = object("Loose").transform();
    EXPECT_EQ(loose.parent(), nullptr);
    // The holder's x of 5 plus the local 1 gives 6: detaching keeps the world position, not the
    // local one.
    EXPECT_TRUE(engine::vectorsNear(loose.position(), {6, 2, 3}, 1e-5f)) << "where it stood";

    // Stood up, the pickup spins about the vertical: 10 frames of 2 degrees.
    const Vector3 spun = object("Pickup Spinner").transform().up();
    EXPECT_NEAR(spun.y, 0, 1e-4f) << "it stays upright (its up axis lies flat)";
    // Tipped by 90 degrees, the up axis lies flat and sweeps round with the spin; turning about
    // its own up axis instead would leave this angle at 0.
    EXPECT_NEAR(Vector3::angle(engine::Quaternion::euler(90, 0, 0) * Vector3::up(), spun), 20, 0.1f);

    // 10 frames of half a degree about its own forward axis.
    EXPECT_NEAR(std::fabs(object("Fan").transform().eulerAngles().z), 5, 0.05f);

    // The label's front faces the camera, level.
    const engine::Transform& label = object("Label").transform();
    // The camera is toward +X and 1.5 m lower, yet forward is exactly -X: it points away from the
    // camera, with the height difference left out.
    EXPECT_TRUE(engine::vectorsNear(label.forward(), {-1, 0, 0}, 1e-4f)) << label.forward();

    EXPECT_EQ(w.world().activeScene(), &other);
}

TEST_F(Aids, ADraggedModelTurnsWithThePointerAndKeepsTurningWhenLetGo) {
    load(R"({"name": "Model", "components": [{"type": "PataBhuttaGolGol"}]})");
    auto& spin = *object("Model").getComponent<PataBhuttaGolGol>();
    w.step();
    const float resting = yawOf("Model");
    EXPECT_NEAR(engine::mathf::deltaAngle(0, resting), 0.5f * 1, 0.01f) << "it turns gently on its own";

    // Each phase gets its own step, so the model sees a press, five moves of 100 pixels and a
    // release in separate frames.
    engine::Input::injectPointer(1, {100, 100}, engine::PointerPhase::Began);
    w.step();
    for (int x = 200; x <= 600; x += 100) {
        engine::Input::injectPointer(1, {static_cast<float>(x), 100}, engine::PointerPhase::Moved);
        w.step();
    }
    const float dragged = yawOf("Model");
    EXPECT_LT(engine::mathf::deltaAngle(resting, dragged), -20) << "a drag to the right turns it the other way round";
    EXPECT_EQ(spin.i_direction, -1);
    // Released where the last move ended, so the release adds no distance of its own.
    engine::Input::injectPointer(1, {600, 100}, engine::PointerPhase::Ended);
    w.step();
    const float flung = spin.f_difX;
    EXPECT_GT(flung, 1) << "let go, it spins on fast";
    // Frames needed to fall to 0.5 at 0.05 a frame: a pace of 10, for example, takes 9.5 / 0.05 =
    // 190.
    const int framesToSlow = static_cast<int>(std::ceil((flung - 0.5f) / 0.05f));
    w.step(framesToSlow - 2);
    EXPECT_GT(spin.f_difX, 0.5f) << "slowing by a twentieth of a degree a frame";
    // With the two frames held back, this goes one frame past the count, so the pace must stop at
    // 0.5 and not sink below it.
    w.step(3);
    EXPECT_NEAR(spin.f_difX, 0.5f, 1e-4f) << "back to the resting pace";
    const float before = yawOf("Model");
    w.step();
    // One frame's turn is the pace times i_direction: 0.5 * -1.
    EXPECT_NEAR(engine::mathf::deltaAngle(before, yawOf("Model")), -0.5f, 0.01f) << "the way it was dragged";
}

}  // namespace
