/*
 * Checks animation clips that are mostly parsed from inline JSON: curve values, wrap modes, events
 * and loader faults. The curve and event tests go through a shared helper that reports the
 * loader's message, then query the clip it returns. The wrap test builds its clip by hand, since
 * only the length and mode matter there. Tables hold the expected numbers, and each check prints
 * its case so a failing row can be found.
 */
#include <gtest/gtest.h>

#include "engine/animation/clip_loader.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using engine::WrapMode;

// EXPECT_TRUE records a failed parse together with the loader's message but does not end the test,
// so the null pointer still goes back to the caller.
std::shared_ptr<engine::AnimationClip> parse(const std::string& text) {
    std::string error;
    auto clip = engine::parseAnimationClip(text, "Test.clip.json", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::string threeKeys(std::string_view interpolation) {
    return R"({"curves": [{"path": "", "property": "position", "interpolation": ")" + std::string(interpolation) +
           R"(", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]},
                          {"time": 2, "value": [30, 0, 0]}]}]})";
}

struct CurveCase {
    const char* interpolation;
    float time;
    float expected;
};

// Smooth values are cubic Hermite. At 0.5 the end values give 5 and the slope of 15 arriving at
// the middle key takes off 15 * 0.125, leaving 3.125. At 1.5 the same slope leaving that key adds
// 1.875 to 20. Times outside the keys hold the nearest end value.
TEST(ClipCurve, ValuesAtAndBetweenKeys) {
    // Smooth: the middle key's slope is (30 - 0) / 2 = 15 per second, the end keys are flat.
    const CurveCase cases[] = {
        {"linear", 0, 0},     {"linear", 1, 10},        {"linear", 2, 30},         {"linear", 0.5f, 5},
        {"linear", 1.5f, 20}, {"linear", 3, 30},        {"smooth", 0, 0},          {"smooth", 1, 10},
        {"smooth", 2, 30},    {"smooth", 0.5f, 3.125f}, {"smooth", 1.5f, 21.875f}, {"smooth", -1, 0},
    };
    for (const CurveCase& c : cases) {
        auto clip = parse(threeKeys(c.interpolation));
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->curves[0].curve.evaluate(c.time).x, c.expected, 1e-4f) << c.interpolation << " at " << c.time;
    }
}

// The neighbours of the peak are equal, so its slope is (0 - 0) / 2 = 0 and the curve turns
// exactly at 5. The JSON names no interpolation, so this runs on the loader's default.
TEST(ClipCurve, SmoothNeverOvershootsAPeak) {
    auto clip = parse(R"({"curves": [{"path": "", "property": "position", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 5, 0]}, {"time": 2, "value": [0, 0, 0]}]}]})");
    for (float t = 0; t <= 2; t += 0.05f) EXPECT_LE(clip->curves[0].curve.evaluate(t).y, 5.0f + 1e-5f) << t;
}

struct WrapCase {
    WrapMode mode;
    double playTime;
    float clipTime;
};

// With length 1, PingPong plays odd passes backwards: 1.25 is a quarter into the way back, so 1 -
// 0.25 = 0.75, while 2.25 is forward again at 0.25.
TEST(ClipWrap, PlayTimeLandsInTheClip) {
    const WrapCase cases[] = {
        {WrapMode::Once, 0.25, 0.25f},     {WrapMode::Once, 1.5, 1.0f},       {WrapMode::ClampForever, 7.0, 1.0f},
        {WrapMode::Loop, 1.25, 0.25f},     {WrapMode::Loop, 2.75, 0.75f},     {WrapMode::PingPong, 0.5, 0.5f},
        {WrapMode::PingPong, 1.25, 0.75f}, {WrapMode::PingPong, 2.25, 0.25f},
    };
    engine::AnimationClip clip;
    clip.length = 1;
    for (const WrapCase& c : cases) {
        clip.wrapMode = c.mode;
        EXPECT_NEAR(clip.sampleTime(c.playTime), c.clipTime, 1e-5f) << static_cast<int>(c.mode) << " at " << c.playTime;
    }
}

TEST(ClipEvents, PingPongMeetsEachEventOncePerPassAndItsEndsOnce) {
    auto clip = parse(R"({"length": 1, "wrapMode": "pingPong", "events": [
        {"time": 0, "call": "Footstep", "argument": 0}, {"time": 0.5, "call": "Footstep", "argument": 1},
        {"time": 1, "call": "Footstep", "argument": 2}]})");
    std::vector<int> met;
    // Play time 0 to 2.2 covers a forward pass, a backward pass and the start of a third. Event 1
    // is met at 0.5 and 1.5, but the turning points at 1 and 2 each count once, giving 0, 1, 2, 1,
    // 0.
    clip->forEachEventBetween(0, 2.2, true, [&](const engine::ClipEvent& e) { met.push_back(e.argument.asInt()); });
    EXPECT_EQ(met, (std::vector<int>{0, 1, 2, 1, 0}));
}

struct BadClip {
    const char* text;
    const char* fault;
};

TEST(ClipLoader, FaultsNameTheFileAndThePlace) {
    const BadClip cases[] = {
        {R"({"wrapMode": "forever", "length": 1})", "'wrapMode': \"forever\""},
        {R"({"curves": [{"path": "", "property": "colour", "keys": [{"time": 1, "value": [0, 0, 0]}]}]})",
         "curve 0: 'property': \"colour\""},
        {R"({"curves": [{"property": "position", "keys": [{"time": 1, "value": [0, 0, 0]},
            {"time": 0.5, "value": [1, 0, 0]}]}]})",
         "curve 0 key 1: 'time'"},
        {R"({"length": 1, "events": [{"time": 2, "call": "Footstep"}]})", "event 0: 'time' 2"},
        {R"({"lenght": 1})", "unknown key 'lenght'"},
        {R"({"curves": []})", "'length' must be above 0"},
    };
    for (const BadClip& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseAnimationClip(c.text, "content/animation/Bad.clip.json", error)) << c.text;
        EXPECT_NE(error.find("content/animation/Bad.clip.json: "), std::string::npos) << error;
        // Only a fragment of the message is matched, so wording around the place and key may
        // change freely.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace animation_test
