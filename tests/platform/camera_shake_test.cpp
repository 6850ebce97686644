// Camera shakes on a camera rig: each follows its fade envelope within its
// magnitude and influences, shakes add up, a paused game holds them, and once
// they end the rig is back exactly where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "platform/camera_shake/camera_shaker.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using platform::CameraShake;
using platform::CameraShaker;

// Moves the rig a little every frame and turns it about its parent's up, as a walking, turning player does.
class Drift : public engine::Component {
public:
    // Builds on the pose it reads back and keeps none of its own, so a shake offset left in the
    // transform for good would show up in the final sum of the drift test.
    void onUpdate() override {
        transform().setLocalPosition(transform().localPosition() + step);
        // The turn stands on the left of the product, which makes it about the parent's up. On the
        // right it would be about the rig's own tilted up, and 40 frames would no longer add up to
        // the plain euler(0, 40, 0) that the drift test composes.
        transform().setLocalRotation(Quaternion::euler(0, 1, 0) * transform().localRotation());
    }
    Vector3 step{0.01f, 0, 0.02f};
};

// Sets the pose outright every late frame, as the camera's controller does.
class Placer : public engine::Component {
public:
    // Ignores what the transform holds, so an offset applied before this write in the same frame
    // is lost; only one applied after it can be seen.
    void onLateUpdate() override { transform().setLocalPosition(spot); }
    Vector3 spot{4, 5, 6};
};

// Loads a rig with a tilted rest pose and a shaker, and records that pose for the tests to compare
// with. The influences differ on each axis, with a zero in each vector, so swapped axes or a
// position influence used for rotation would fail the checks.
class CameraShakeOnRig : public ::testing::Test {
protected:
    CameraShakeOnRig() {
        const auto errors = headless.loadSceneJson(R"({"objects": [
            {"name": "Camera Rig", "position": [1, 2, 3], "rotation": [10, 40, 5], "components": [
                {"type": "CameraShaker", "defaultPosInfluence": [0.5, 0, 2], "defaultRotInfluence": [3, 1, 0]}]}]})");
        EXPECT_TRUE(errors.empty()) << errors.front();
        rig = &headless.find("Camera Rig")->transform();
        shaker = CameraShaker::Instance.get().get();
        headless.step();
        // Taken after one frame and before any shake, so this is the rest pose that the rig must
        // return to.
        pose = {rig->localPosition(), rig->localRotation()};
    }

    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Pose now() const { return {rig->localPosition(), rig->localRotation()}; }
    static void expectExactly(const Pose& actual, const Pose& expected, const char* what) {
        EXPECT_EQ(actual.position, expected.position) << what;
        EXPECT_EQ(actual.rotation, expected.rotation) << what;
    }
    // The length of the frame just stepped, which lets shakes advanced by hand run on the same
    // time as the shaker's own.
    float frameSeconds() { return headless.world().clock().deltaTime; }

    testing_support::HeadlessWorld headless;
    engine::Transform* rig = nullptr;
    CameraShaker* shaker = nullptr;
    Pose pose;
};

TEST_F(CameraShakeOnRig, LoadsAsTheSharedInstanceWithItsInfluences) {
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(&shaker->object(), &rig->object());
    EXPECT_EQ(shaker->defaultPosInfluence, Vector3(0.5f, 0, 2));
    EXPECT_EQ(shaker->defaultRotInfluence, Vector3(3, 1, 0));
    // Built outside the scene, so it shows the defaults; they differ from the values checked
    // above, which therefore came from the scene text.
    const CameraShaker fresh;
    EXPECT_EQ(fresh.defaultPosInfluence, Vector3(0.15f, 0.15f, 0.15f));
    EXPECT_EQ(fresh.defaultRotInfluence, Vector3(1, 1, 1));
}

// Roughness 0 holds the noise still, so the offset's length traces the envelope alone.
TEST_F(CameraShakeOnRig, AShakeRisesOverItsFadeInFallsOverItsFadeOutAndEndsAtThePose) {
    shaker->ShakeOnce(2, 0, 0.5f, 1.0f);
    std::vector<float> lengths;
    for (int frame = 1; frame <= 90; ++frame) {
        headless.step();
        lengths.push_back(shaker->offset().position.magnitude());
        EXPECT_EQ(rig->localPosition(), pose.position + shaker->offset().position) << "frame " << frame;
    }
    // Index 29 is frame 30, at 0.5 seconds: the end of the fade-in, where the envelope is 1.
    const float peak = lengths[29];
    ASSERT_GT(peak, 0.0f);
    for (int frame = 1; frame <= 90; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        // Frame 15 is t = 0.25 and gives 0.25 / 0.5 = 0.5 on the way up; frame 60 is t = 1 and
        // gives 1 - 0.5 = 0.5 on the way down; frame 90 gives 0.
        const float envelope = t < 0.5f ? t / 0.5f : 1.0f - (t - 0.5f) / 1.0f;
        EXPECT_NEAR(lengths[frame - 1], peak * envelope, peak * 1e-3f) << "frame " << frame;
    }
    // One frame past the 1.5 seconds of the shake, so rounding in the summed frame times cannot
    // leave a last trace of it and a zero offset can be asked for.
    headless.step();
    EXPECT_EQ(shaker->offset().position, Vector3::zero());
    expectExactly(now(), pose, "after the fade-out");
}

TEST_F(CameraShakeOnRig, TwoShakesSum) {
    constexpr std::uint64_t kSeed = 7;
    engine::Random::seed(kSeed);
    CameraShake quick(1.0f, 12, 0.1f, 0.3f, shaker->defaultPosInfluence, shaker->defaultRotInfluence);
    CameraShake slow(0.5f, 2, 0.0f, 1.0f, shaker->defaultPosInfluence, shaker->defaultRotInfluence);
    // Rewinds the generator so the shaker's shakes draw the same random numbers as the two built
    // by hand. That holds only while both pairs are made in the same order, quick before slow.
    engine::Random::seed(kSeed);
    shaker->ShakeOnce(1.0f, 12, 0.1f, 0.3f);
    shaker->ShakeOnce(0.5f, 2, 0.0f, 1.0f);
    // The quick shake lasts 0.1 + 0.3 = 0.4 seconds, about 24 frames, so the later frames check
    // the sum when one part of it is spent.
    for (int frame = 1; frame <= 60; ++frame) {
        headless.step();
        quick.advance(frameSeconds());
        slow.advance(frameSeconds());
        const Vector3 position = quick.offset().position + slow.offset().position;
        const Vector3 rotation = quick.offset().rotation + slow.offset().rotation;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(shaker->offset().position[axis], position[axis], 1e-6f) << "frame " << frame;
            EXPECT_NEAR(shaker->offset().rotation[axis], rotation[axis], 1e-6f) << "frame " << frame;
        }
        // The shake's rotation goes on the right, so it tips the rig about its own axes on top of
        // the rest rotation.
        const Quaternion shaken = pose.rotation * Quaternion::euler(shaker->offset().rotation);
        EXPECT_NEAR(Quaternion::angle(rig->localRotation(), shaken), 0.0f, 1e-2f) << "frame " << frame;
    }
    EXPECT_TRUE(quick.finished());
    EXPECT_FALSE(slow.finished()) << "the longer shake goes on alone";
}

TEST_F(CameraShakeOnRig, APausedGameHoldsTheShake) {
    shaker->ShakeOnce(1, 5, 0.2f, 0.5f);
    headless.step(10);
    const Pose held = now();
    // Without a visible offset here, the paused checks would pass for a shake that never started.
    ASSERT_NE(held.position, pose.position);
    engine::Time::setTimeScale(0);
    for (int frame = 0; frame < 30; ++frame) {
        headless.step();
        expectExactly(now(), held, "paused");
    }
    // The time scale is static state, not part of the rig, so it has to be put back. The loop
    // above uses EXPECT, which carries on after a failure, so this line is still reached.
    engine::Time::setTimeScale(1);
    headless.step();
    EXPECT_NE(rig->localPosition(), held.position) << "moves on once play resumes";
    // The shake lasts 0.7 seconds, or 42 frames; 10 + 1 + 40 = 51 unpaused frames take it past its
    // end.
    headless.step(40);
    expectExactly(now(), pose, "after the shake");
}

TEST_F(CameraShakeOnRig, OffsetsStayWithinMagnitudeTimesInfluence) {
    constexpr float kMagnitude = 1.5f;
    shaker->ShakeOnce(kMagnitude, 20, 0.1f, 3.0f);
    Vector3 positionReach, rotationReach;
    // 190 frames cover the whole shake of 3.1 seconds, which is 186 frames.
    for (int frame = 0; frame < 190; ++frame) {
        headless.step();
        for (int axis = 0; axis < 3; ++axis) {
            positionReach[axis] = std::max(positionReach[axis], std::abs(shaker->offset().position[axis]));
            rotationReach[axis] = std::max(rotationReach[axis], std::abs(shaker->offset().rotation[axis]));
        }
    }
    const Vector3 positionBound = shaker->defaultPosInfluence * (kMagnitude * platform::kShakePositionUnit);
    const Vector3 rotationBound = shaker->defaultRotInfluence * kMagnitude;
    for (int axis = 0; axis < 3; ++axis) {
        // On an axis with zero influence the bound is 0, so the checks together demand that the
        // axis does not move at all. For rotation the bounds are 4.5, 1.5 and 0.
        EXPECT_LE(positionReach[axis], positionBound[axis]) << "axis " << axis;
        EXPECT_LE(rotationReach[axis], rotationBound[axis]) << "axis " << axis;
        // A shake that barely moves would pass the bound too: it must use a fair share of it.
        EXPECT_GE(positionReach[axis], positionBound[axis] * 0.2f) << "axis " << axis;
        EXPECT_GE(rotationReach[axis], rotationBound[axis] * 0.2f) << "axis " << axis;
    }
}

TEST_F(CameraShakeOnRig, ComesOnTopOfWhatElseMovesTheObject) {
    auto* drift = rig->object().addComponent<Drift>();
    headless.step();
    // Taken with the first drift step already in it, so exactly 40 more steps separate it from the
    // end.
    const Pose start = now();
    shaker->ShakeOnce(1, 8, 0.1f, 0.4f);
    headless.step(40);
    drift->setEnabled(false);
    headless.step();
    // The shake is over after 30 of the 40 frames, so only the drift may remain: 40 steps of
    // (0.01, 0, 0.02) make (0.4, 0, 0.8).
    const Vector3 drifted = start.position + drift->step * 40;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(rig->localPosition()[axis], drifted[axis], 1e-4f);
    const Quaternion turned = Quaternion::euler(0, 40, 0) * start.rotation;
    EXPECT_NEAR(Quaternion::angle(rig->localRotation(), turned), 0.0f, 1e-2f);
}

TEST_F(CameraShakeOnRig, ShowsOnTopOfAPoseSetOutrightEveryFrame) {
    Placer* placer = rig->object().addComponent<Placer>();
    headless.step();
    shaker->ShakeOnce(5, 8, 0.1f, 0.4f);
    float widest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        headless.step();
        widest = std::max(widest, Vector3::distance(rig->localPosition(), placer->spot));
        // The distance equals the offset's length only if the offset is added once, after the
        // placer has written its spot.
        EXPECT_NEAR(Vector3::distance(rig->localPosition(), placer->spot), shaker->offset().position.magnitude(), 1e-4f);
    }
    EXPECT_GT(widest, 0.01f) << "the shake is seen";
    headless.step(40);
    EXPECT_EQ(rig->localPosition(), placer->spot) << "and leaves the placed pose as it was";
}

TEST_F(CameraShakeOnRig, ADisabledShakerPutsTheObjectBackAtOnce) {
    shaker->ShakeOnce(1, 8, 0.1f, 2.0f);
    headless.step(10);
    ASSERT_NE(rig->localPosition(), pose.position);
    shaker->setEnabled(false);
    // No frame runs between disabling and this check, so the pose has to be restored within the
    // call to setEnabled.
    expectExactly(now(), pose, "disabled mid-shake");
}

TEST(CameraShake, RougherShakesRunThroughTheNoiseFaster) {
    const auto travel = [](float roughness) {
        // The same seed for each roughness gives both runs the same random start, leaving
        // roughness as the only difference.
        engine::Random::seed(3);
        // With a fade-out of 100 seconds the envelope falls only to 0.98 over the 2 seconds
        // measured, so fading hardly shortens the path.
        CameraShake shake(1, roughness, 0, 100, Vector3::one(), Vector3::zero());
        float path = 0;
        Vector3 last = shake.offset().position;
        for (int frame = 0; frame < 120; ++frame) {
            shake.advance(1.0f / 60);
            path += (shake.offset().position - last).magnitude();
            last = shake.offset().position;
        }
        return path;
    };
    // Four times the roughness has to give more than twice the path, which leaves room for the
    // noise not scaling evenly.
    EXPECT_GT(travel(4), travel(1) * 2);
}

}  // namespace
