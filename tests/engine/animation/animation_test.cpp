/*
 * Drives the Animation component through a headless world and checks what it leaves behind:
 * recorded footsteps, the rig's position, a component field and logged warnings. Clips are written
 * as JSON, loaded, added to an object and advanced in fixed steps of a sixtieth of a second, so
 * the expected values follow from the step counts. Some tests call play themselves, while others
 * rely on the component starting its clip on its own.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

// The two events carry different arguments, so the recorded list shows which one fired as well as
// how often.
constexpr const char* kSteps = R"({"length": 1, "wrapMode": "loop", "events": [
    {"time": 0, "call": "Footstep", "argument": 0}, {"time": 0.5, "call": "Footstep", "argument": 1}]})";

// A component whose Vector3 field a clip drives.
class Sway : public engine::Component {
public:
    // The string given here is the name a clip's "field" key must use to reach the vector.
    static void describe(engine::TypeBuilder<Sway>& t) { t.field("offset", &Sway::offset); }
    engine::Vector3 offset;
};
ENGINE_REGISTER_COMPONENT(Sway);

class AnimationPlayback : public AnimationFixture {
protected:
    // Looks the rig up again on each call, so it needs a living "Rig" that carries a
    // FootstepCounter, as animated() builds.
    std::vector<int>& feet() { return world.find("Rig")->getComponent<FootstepCounter>()->feet; }
};

TEST_F(AnimationPlayback, EventsFireOncePerPassAcrossTheLoopAndALongFrame) {
    engine::Animation& animation = animated({write("Steps.clip.json", kSteps)});
    animation.play("Steps");
    world.step(1);
    EXPECT_EQ(feet(), (std::vector<int>{0}));  // the start counts on a fresh play
    world.step(44);                            // 0.75 s
    EXPECT_EQ(feet(), (std::vector<int>{0, 1}));
    world.step(30);  // 1.25 s: over the wrap
    EXPECT_EQ(feet(), (std::vector<int>{0, 1, 0}));
    world.step(25);  // 1.67 s
    EXPECT_EQ(feet(), (std::vector<int>{0, 1, 0, 1}));
    // One quarter-second frame at ten times the speed runs 2.5 passes' worth: 2.0, 2.5, 3.0, 3.5, 4.0.
    animation.state("Steps")->setSpeed(10);
    // The 100 steps so far put the clip at 1.67 s, and this frame carries it to 4.17 s, past the
    // event at 4.0 but short of the one at 4.5.
    world.world().frame(0.25);
    EXPECT_EQ(feet(), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(AnimationPlayback, PlayAndCrossFadeBlendAndStop) {
    engine::Animation& animation = animated({writeHoldClip("Left", 0), writeHoldClip("Right", 10)});
    EXPECT_FALSE(animation.isPlaying());
    animation.play("Left");
    world.step(5);
    EXPECT_TRUE(animation.isPlaying("Left"));
    EXPECT_FLOAT_EQ(x(), 0);

    animation.crossFade("Right", 1.0f);
    // Half of the one-second fade gives both clips equal weight, so x is midway between 0 and 10,
    // and both still count as playing.
    world.step(30);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_TRUE(animation.isPlaying("Left"));
    EXPECT_TRUE(animation.isPlaying("Right"));
    // That makes 61 steps against a fade of 60, so the fade is over and the clip faded out has
    // stopped.
    world.step(31);
    EXPECT_NEAR(x(), 10, 1e-4);
    EXPECT_FALSE(animation.isPlaying("Left"));

    animation.stop();
    EXPECT_FALSE(animation.isPlaying());
    // Moved only after the stop, because a clip still playing would overwrite the position on the
    // next step.
    world.find("Rig")->transform().setLocalPosition({3, 0, 0});
    world.step(2);
    EXPECT_FLOAT_EQ(x(), 3);  // a stopped animation leaves the object alone
}

TEST_F(AnimationPlayback, SpeedAndTimeOfAState) {
    engine::Animation& animation = animated({write("Slide.clip.json", R"({"wrapMode": "loop", "curves": [
        {"path": "", "property": "position", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [20, 0, 0]}]}]})")});
    animation.play("Slide");
    engine::AnimationState* slide = animation.state("Slide");
    ASSERT_NE(slide, nullptr);
    slide->setSpeed(2);
    // The two-second clip is then at 1.0 s, half its length, where the line from 0 to 20 gives 10.
    world.step(30);  // half a second at double speed
    EXPECT_NEAR(slide->time(), 1.0f, 1e-4);
    EXPECT_NEAR(slide->normalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(x(), 10, 1e-3);

    // The whole part counts finished passes and the fraction places the pose: 0.75 of 2 s is 1.5
    // s, which gives x = 15.
    slide->setNormalizedTime(1.75f);  // second pass, three quarters in
    // At speed zero the next step still applies the pose but does not move the time on.
    slide->setSpeed(0);
    world.step(1);
    EXPECT_NEAR(x(), 15, 1e-3);
}

// One wrap mode, whether the clip still counts as playing after its end, and the x it leaves on
// the rig.
struct WrapRun {
    const char* wrap;
    bool playingAfter;
    float xAfter;
};

// Past the end, "once" stops and "clampForever" keeps playing, both with x at the last key. "loop"
// is 0.25 into its second pass, giving 2.5, and "pingPong" is the same distance on its way back,
// giving 7.5.
TEST_F(AnimationPlayback, WrapModesAfterTheEnd) {
    // 1.25 s into a one-second clip from 0 to 10.
    const WrapRun cases[] = {
        {"once", false, 10}, {"clampForever", true, 10}, {"loop", true, 2.5f}, {"pingPong", true, 7.5f}};
    for (const WrapRun& c : cases) {
        const std::string clip =
            write(std::string(c.wrap) + ".clip.json", R"({"wrapMode": ")" + std::string(c.wrap) + R"(", "curves": [
            {"path": "", "property": "position", "interpolation": "linear",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})");
        engine::Animation& animation = animated({clip});
        animation.play(c.wrap);
        world.step(75);
        EXPECT_EQ(animation.isPlaying(), c.playingAfter) << c.wrap;
        EXPECT_NEAR(x(), c.xAfter, 1e-3) << c.wrap;
        // The next round creates another "Rig", and lookups by name must find that one and not
        // this finished one.
        world.world().destroyImmediate(*world.find("Rig"));
    }
}

TEST_F(AnimationPlayback, RotationsOfChildrenInterpolateTheirEulerAngles) {
    engine::Object& rig = world.create("Rig");
    engine::Object& arm = world.create("Arm");
    engine::Object& hand = world.create("Hand");
    arm.transform().setParent(&rig.transform(), false);
    // The clip's path "Arm/Hand" is followed from the object that holds the Animation, so the
    // parent chain has to match it.
    hand.transform().setParent(&arm.transform(), false);
    auto* animation = rig.addComponent<engine::Animation>();
    std::string error;
    auto clip = engine::loadAsset<engine::AnimationClip>(write("Wave.clip.json", R"({"wrapMode": "clampForever",
        "curves": [{"path": "Arm/Hand", "property": "rotation", "interpolation": "linear",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [30, 90, 20]}]}]})"),
                                                         error);
    ASSERT_TRUE(clip) << error;
    animation->addClip(clip.asset);
    animation->play("Wave");
    // Halfway through, each Euler angle should be half its end value, (15, 45, 10). Blending the
    // two end rotations as quaternions would generally give a different pose.
    world.step(30);
    EXPECT_LT(engine::Quaternion::angle(hand.transform().localRotation(), engine::Quaternion::euler(15, 45, 10)),
              0.05f);
    EXPECT_FLOAT_EQ(rig.transform().localEulerAngles().y, 0);
}

TEST_F(AnimationPlayback, FieldCurvesDriveComponentVectorsAndMissingTargetsAreSkipped) {
    // Captures from before the clip is loaded and played, so the warning count below covers the
    // whole test.
    engine::log::Capture log;
    engine::Object& rig = world.create("Rig");
    auto* sway = rig.addComponent<Sway>();
    auto* animation = rig.addComponent<engine::Animation>();
    std::string error;
    auto clip = engine::loadAsset<engine::AnimationClip>(write("Sway.clip.json", R"({"wrapMode": "loop", "curves": [
        {"path": "", "component": "Sway", "field": "offset", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 4]}]},
        {"path": "Gone", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "", "component": "Sway", "field": "speed", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})"),
                                                         error);
    ASSERT_TRUE(clip) << error;
    animation->addClip(clip.asset);
    // Nothing calls play here: the added clip starts by itself. After half a second the offset is
    // halfway to (0, 2, 4).
    world.step(30);
    EXPECT_NEAR(sway->offset.y, 1, 1e-3);
    EXPECT_NEAR(sway->offset.z, 2, 1e-3);
    // One warning for each curve without a target, not one per frame, and the valid curve still
    // runs beside them.
    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 2u);
    EXPECT_TRUE(log.contains("no child 'Gone'"));
    EXPECT_TRUE(log.contains("Sway has no field 'speed'"));
}

TEST_F(AnimationPlayback, PlaysAutomaticallyFromAScene) {
    const std::string clip = writeHoldClip("Hold", 4);
    auto errors = world.loadSceneJson(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animation", "clip": ")" +
                                      clip + R"("}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    world.step(2);
    // The JSON gives the clip no name, so "Hold" comes from the file name before ".clip.json".
    EXPECT_TRUE(world.find("Rig")->getComponent<engine::Animation>()->isPlaying("Hold"));
    EXPECT_FLOAT_EQ(x(), 4);
}

TEST_F(AnimationPlayback, UnknownClipsAndUnhandledEventsAreReportedOnce) {
    engine::log::Capture log;
    engine::Object& rig = world.create("Rig");
    auto* animation = rig.addComponent<engine::Animation>();
    std::string error;
    animation->addClip(engine::loadAsset<engine::AnimationClip>(write("Steps.clip.json", kSteps), error).asset);
    // The unknown name is asked for six times and the footstep events come round repeatedly over
    // 120 steps, yet each problem may log only one warning.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(animation->play("Jupm"));
        EXPECT_EQ(animation->state("Jupm"), nullptr);
        world.step(40);  // plays Steps automatically: nobody takes its footsteps
    }
    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 2u);
    EXPECT_TRUE(log.contains("no clip named 'Jupm'"));
    EXPECT_TRUE(log.contains("animation event 'Footstep' of clip 'Steps' on 'Rig'"));
}

}  // namespace
}  // namespace animation_test
