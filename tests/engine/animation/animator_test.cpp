/*
 * Runs controllers written as JSON through a headless world and checks which state is current, how
 * far it has played and where the rig stands. The clips used for most tests hold x at 0, 10 or 20,
 * so x shows at once which state drives the rig, and a value in between shows a blend. Steps last
 * a sixtieth of a second and clips one second, so 60 steps make one loop at speed 1. A parameter
 * that is set takes effect on the next step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

// A fragment without outer braces, to be spliced into a controller object. Alive defaults to true
// so that a condition waiting for false does not hold from the start.
constexpr const char* kParameters = R"("parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Ammo", "type": "int"}, {"name": "Grounded", "type": "bool"},
    {"name": "Alive", "type": "bool", "default": true}, {"name": "Jump", "type": "trigger"}])";

class AnimatorRun : public AnimationFixture {
protected:
    // A rig whose base layer has `states` (clips Zero, Ten and Twenty hold x there) and the `extra` keys.
    engine::Animator& rig(const std::string& states, const std::string& extra = "") {
        // The clips must be on disk before rigWith loads the controller that names them.
        writeHoldClip("Zero", 0);
        writeHoldClip("Ten", 10);
        writeHoldClip("Twenty", 20);
        // The extra text lands after the closed states array but inside the layer object, so it
        // has to begin with a comma, as the anyStateTransitions test does.
        return rigWith(write("Rig.controller.json", "{" + std::string(kParameters) + R"(, "layers": [{"states": [)" +
                                                        states + "]" + extra + "}]}"));
    }
};

// A condition as JSON, paired with the call that makes it hold.
struct ConditionCase {
    const char* condition;
    std::function<void(engine::Animator&)> makeTrue;
};

TEST_F(AnimatorRun, EachConditionKindTakesItsTransition) {
    // Each condition must fail on the starting values, or the rig would leave From during the
    // three idle steps. The notEqual case, for example, relies on Ammo starting at 0, and both
    // Speed cases on a start between -0.5 and 0.5.
    const ConditionCase cases[] = {
        {R"({"parameter": "Speed", "mode": "greater", "threshold": 0.5})", [](auto& a) { a.setFloat("Speed", 1); }},
        {R"({"parameter": "Speed", "mode": "less", "threshold": -0.5})", [](auto& a) { a.setFloat("Speed", -1); }},
        {R"({"parameter": "Ammo", "mode": "greater", "threshold": 2})", [](auto& a) { a.setInteger("Ammo", 3); }},
        {R"({"parameter": "Ammo", "mode": "less", "threshold": -1})", [](auto& a) { a.setInteger("Ammo", -2); }},
        {R"({"parameter": "Ammo", "mode": "equals", "threshold": 3})", [](auto& a) { a.setInteger("Ammo", 3); }},
        {R"({"parameter": "Ammo", "mode": "notEqual", "threshold": 0})", [](auto& a) { a.setInteger("Ammo", 1); }},
        {R"({"parameter": "Grounded", "mode": "true"})", [](auto& a) { a.setBool("Grounded", true); }},
        {R"({"parameter": "Alive", "mode": "false"})", [](auto& a) { a.setBool("Alive", false); }},
        {R"({"parameter": "Jump", "mode": "trigger"})", [](auto& a) { a.setTrigger("Jump"); }},
    };
    for (const ConditionCase& c : cases) {
        engine::Animator& animator = rig(R"({"name": "From", "clip": "Zero.clip.json",
            "transitions": [{"to": "To", "conditions": [)" +
                                         std::string(c.condition) + R"(]}]},
            {"name": "To", "clip": "Ten.clip.json"})");
        world.step(3);
        EXPECT_TRUE(animator.currentState().isName("From")) << c.condition;
        c.makeTrue(animator);
        // With no duration given, one step both switches the state and writes the new pose, so x
        // is already 10.
        world.step(1);
        EXPECT_TRUE(animator.currentState().isName("To")) << c.condition;
        EXPECT_FLOAT_EQ(x(), 10) << c.condition;
        // Every case reuses the object name Rig and the same controller file name. The old rig has
        // to go so that x() finds the new one, and the cache is cleared so that the rewritten file
        // is read again.
        world.world().destroyImmediate(animator.object());
        engine::AssetStore::clearCache();
    }
}

TEST_F(AnimatorRun, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    engine::Animator& animator = rig(R"(
        {"name": "A", "clip": "Zero.clip.json",
         "transitions": [{"to": "B", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]},
        {"name": "B", "clip": "Ten.clip.json",
         "transitions": [{"to": "A", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]})");
    world.step(1);
    animator.setTrigger("Jump");
    // A set trigger reads as true until a transition uses it.
    EXPECT_TRUE(animator.getBool("Jump"));
    world.step(5);
    EXPECT_TRUE(animator.currentState().isName("B"));
    // Both states leave on Jump, so an unspent trigger could bounce the rig between them and still
    // end on B after five steps. This check is what shows the trigger was used up.
    EXPECT_FALSE(animator.getBool("Jump"));
    // Set and reset with no step between them, so no transition gets to see the trigger and B
    // stays current.
    animator.setTrigger("Jump");
    animator.resetTrigger("Jump");
    world.step(2);
    EXPECT_TRUE(animator.currentState().isName("B"));
}

TEST_F(AnimatorRun, ExitTimeWaitsForTheStatesNormalisedTime) {
    engine::Animator& animator = rig(R"(
        {"name": "Intro", "clip": "Zero.clip.json", "transitions": [{"to": "Idle", "exitTime": 1.5}]},
        {"name": "Idle", "clip": "Ten.clip.json", "transitions": [{"to": "Intro", "exitTime": 0.75,
            "conditions": [{"parameter": "Grounded", "mode": "true"}]}]})");
    world.step(87);  // 1.45 loops
    EXPECT_TRUE(animator.currentState().isName("Intro"));
    // 93 steps make 1.55 loops, just past the exit time of 1.5. An exit time above 1 thus counts
    // whole loops instead of firing in the first one.
    world.step(6);
    EXPECT_TRUE(animator.currentState().isName("Idle"));
    // Playing the state that is already current starts it again from 0, which makes the step
    // counts below exact.
    animator.play("Idle");
    world.step(12);  // 0.2 in: the condition alone is not enough before 0.75
    animator.setBool("Grounded", true);
    // 12 + 30 = 42 steps, or 0.7 of the clip: the condition now holds, but the exit time of 0.75
    // has not come.
    world.step(30);
    EXPECT_TRUE(animator.currentState().isName("Idle"));
    EXPECT_NEAR(animator.currentState().normalizedTime, 0.7, 0.02);
    // 46 steps are about 0.77, so both requirements are met and the transition is taken.
    world.step(4);
    EXPECT_TRUE(animator.currentState().isName("Intro"));
}

TEST_F(AnimatorRun, CrossFadeIsHalfwayAtHalfItsDuration) {
    engine::Animator& animator = rig(R"(
        {"name": "Low", "clip": "Zero.clip.json",
         "transitions": [{"to": "High", "duration": 1, "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]},
        {"name": "High", "clip": "Ten.clip.json"})");
    world.step(1);
    animator.setTrigger("Jump");
    world.step(1);  // the transition starts here
    // 30 steps are half of the one-second fade, so x is 0 * 0.5 + 10 * 0.5 = 5.
    world.step(30);
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_TRUE(animator.nextState().isName("High"));
    EXPECT_NEAR(x(), 5, 1e-3);
    // Brings the fade to 61 steps, one more than its 60, so rounding in the summed time cannot
    // leave it unfinished.
    world.step(31);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_FLOAT_EQ(x(), 10);

    animator.crossFade("Low", 0.5f);
    // The call begins the fade at once, with no extra step as for the trigger: 15 of its 30 steps
    // bring x from 10 down to 5.
    world.step(15);
    EXPECT_NEAR(x(), 5, 1e-3);
}

TEST_F(AnimatorRun, NormalisedTimeCountsUpAcrossLoops) {
    engine::Animator& animator = rig(R"({"name": "Walk", "clip": "Zero.clip.json", "speed": 0.5,
                                         "speedParameter": "Speed"})");
    // The state's own speed is multiplied by the parameter: 0.5 * 2 = 1, the speed reported below.
    // 78 steps then give 78 / 60 = 1.3, which is not wrapped back to 0.3.
    animator.setFloat("Speed", 2);
    world.step(78);
    const engine::AnimatorStateInfo walk = animator.currentState();
    EXPECT_NEAR(walk.normalizedTime, 1.3, 1e-3);
    EXPECT_FLOAT_EQ(walk.length, 1);
    EXPECT_FLOAT_EQ(walk.speed, 1);
    EXPECT_TRUE(walk.loop);
    // The arguments after the name are the layer and the normalised start time. The new time can
    // be read without a step.
    animator.play("Walk", 0, 0.25f);
    EXPECT_NEAR(animator.currentState().normalizedTime, 0.25, 1e-6);
}

TEST_F(AnimatorRun, AnyStateTransitionLeavesEveryStateButNotItselfUnlessAsked) {
    engine::Animator& animator = rig(R"(
        {"name": "Idle", "clip": "Zero.clip.json"}, {"name": "Walk", "clip": "Zero.clip.json"},
        {"name": "Hit", "clip": "Ten.clip.json"})",
                                     R"(, "anyStateTransitions": [{"to": "Hit",
        "conditions": [{"parameter": "Jump", "mode": "trigger"}]}])");
    world.step(1);
    // Moves off the default state first, so the transition is seen to fire from a state that lists
    // none of its own.
    animator.play("Walk");
    world.step(1);
    animator.setTrigger("Jump");
    world.step(1);
    EXPECT_TRUE(animator.currentState().isName("Hit"));
    // Brings Hit to about half its length. With the next step the time is a little over 0.5,
    // whereas a restart would have put it back near 0.
    world.step(30);
    animator.setTrigger("Jump");
    world.step(1);
    EXPECT_GT(animator.currentState().normalizedTime, 0.5);  // not restarted
    EXPECT_TRUE(animator.getBool("Jump"));                   // and left for a later transition
}

TEST_F(AnimatorRun, AnOverrideLayerBlendsByItsWeight) {
    writeHoldClip("Zero", 0);
    writeHoldClip("Ten", 10);
    writeHoldClip("Twenty", 20);
    // Written out in full because rig() builds a single layer.
    engine::Animator& animator = rigWith(write("Layers.controller.json", R"({"layers": [
        {"name": "Base", "states": [{"name": "Stand", "clip": "Ten.clip.json"}]},
        {"name": "Aim", "weight": 0.5, "states": [{"name": "Raise", "clip": "Twenty.clip.json"}]}]})"));
    world.step(1);
    // The upper layer moves the pose by its weight from the result below: 10 + (20 - 10) * 0.5 =
    // 15. At weight 1 it replaces the base, giving 20.
    EXPECT_FLOAT_EQ(x(), 15);
    animator.setLayerWeight(1, 1);
    world.step(1);
    EXPECT_FLOAT_EQ(x(), 20);
    // A disabled animator writes no pose, so the position set by hand survives the step.
    animator.setEnabled(false);
    world.find("Rig")->transform().setLocalPosition({1, 0, 0});
    world.step(1);
    EXPECT_FLOAT_EQ(x(), 1);
}

TEST_F(AnimatorRun, UnknownNamesAreReportedOnceAndIgnored) {
    engine::Animator& animator = rig(R"({"name": "Idle", "clip": "Zero.clip.json"})");
    // Starts after the rig is loaded, so the count below covers the loop alone.
    engine::log::Capture log;
    for (int i = 0; i < 3; ++i) {
        animator.setFloat("Sped", 1);
        animator.setFloat("Ammo", 1);  // an int
        animator.play("Jumpp");
        world.step(1);
    }
    // Nine wrong calls in three rounds give three warnings, one for each distinct mistake. The
    // parameter Ammo exists, but a setter of the wrong type is refused just like an unknown name.
    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 3u);
    EXPECT_TRUE(log.contains("no parameter 'Sped'"));
    EXPECT_TRUE(log.contains("parameter 'Ammo' is a int, not a float"));
    EXPECT_TRUE(log.contains("no state 'Jumpp'"));
    EXPECT_TRUE(animator.currentState().isName("Idle"));
}

TEST_F(AnimatorRun, RunsFromASceneWithChildCurvesAndEvents) {
    write("Bob.clip.json", R"({"length": 1, "wrapMode": "loop", "curves": [
        {"path": "Camera", "property": "position", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, -0.1, 0]}, {"time": 1, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.5, "call": "Footstep", "argument": 2}]})");
    const std::string controller = write("Head.controller.json", R"({"layers": [{"states": [
        {"name": "Bob", "clip": "Bob.clip.json"}]}]})");
    auto errors = world.loadSceneJson(R"({"objects": [{"name": "Head",
        "components": [{"type": "Animator", "controller": ")" +
                                      controller + R"("}, {"type": "FootstepCounter"}],
        "children": [{"name": "Camera", "position": [0, 1.6, 0]}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // 15 steps are 0.25 s, halfway to the key at 0.5, so y is half of -0.1. The curve sets the
    // child's local position outright: the 1.6 from the scene is replaced, not added to.
    world.step(15);
    EXPECT_NEAR(world.find("Head/Camera")->transform().localPosition().y, -0.05, 1e-3);
    world.step(85);  // 1.67 s: the event has come round twice
    // The event fires at 0.5 s and 1.5 s, and each time its argument 2 is passed to Footstep.
    EXPECT_EQ(world.find("Head")->getComponent<FootstepCounter>()->feet, (std::vector<int>{2, 2}));

    write("Broken.controller.json", R"({"layers": [{"states": [{"name": "Bob", "clip": "Nowhere.clip.json"}]}]})");
    errors = world.loadSceneJson(R"({"objects": [{"name": "Other", "components": [
        {"type": "Animator", "controller": "Broken.controller.json"}]}]})",
                                 "Second");
    // A clip that cannot be loaded comes back as one scene error that gives the whole path to the
    // fault. The layer has no name in the file, so it is called by its index, Layer 0.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.controller.json: layer 'Layer 0' state 'Bob': 'clip': \"Nowhere.clip.json\""),
              std::string::npos)
        << errors[0];
}

// The layers array of a controller and a piece of the message it must produce.
struct BadController {
    const char* layers;
    const char* fault;
};

TEST_F(AnimatorRun, ControllerFaultsNameTheFileAndTheFault) {
    // This clip has to exist, so that the defaultState case can fail on its missing state and not
    // on the clip.
    writeHoldClip("Zero", 0);
    const BadController cases[] = {
        {R"([{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}])", "no state named 'B'"},
        {R"([{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
            {"parameter": "Spede", "mode": "greater", "threshold": 1}]}]}]}])",
         "unknown parameter 'Spede'"},
        {R"([{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
            {"parameter": "Speed", "mode": "trigger"}]}]}]}])",
         "mode 'trigger' does not apply to float parameter 'Speed'"},
        {R"([{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}])", "needs 'conditions', an 'exitTime'"},
        {R"([{"states": [{"name": "A", "clip": "Missing.clip.json"}]}])", "\"Missing.clip.json\" failed to load"},
        {R"([{"defaultState": "B", "states": [{"name": "A", "clip": "Zero.clip.json"}]}])",
         "'defaultState': no state named 'B'"},
        {R"([])", "needs at least one layer"},
    };
    for (const BadController& c : cases) {
        const std::string file =
            write("Bad.controller.json", "{" + std::string(kParameters) + R"(, "layers": )" + c.layers + "}");
        // All cases share one file name, so the cache is emptied before each load to make it read
        // the text just written.
        engine::AssetStore::clearCache();
        std::string error;
        EXPECT_FALSE(engine::loadAsset<engine::AnimatorController>(file, error)) << c.layers;
        EXPECT_NE(error.find("Bad.controller.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace animation_test
