// The main camera's radial blur follows the sprint: on while a sprint is
// requested, off as soon as it ends, however it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "platform/camera_effects/radial_blur.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

class SprintBlur : public MovementFixture {
protected:
    void loadWithBlur() {
        cameraComponents = R"(, {"type": "Footsteps"}, {"type": "RadialBlur", "enabled": false})";
        load();
        blur = object("Main Camera").getComponent<platform::RadialBlur>();
        ASSERT_NE(blur, nullptr);
    }
    // What the renderer drew in the last frame, not just the flag.
    bool blurDrawn() {
        const engine::CameraDrawStats* stats = world.renderer().stats().forCamera(*engine::Camera::main());
        if (!stats) return false;
        return std::find(stats->imageEffects.begin(), stats->imageEffects.end(), blur) != stats->imageEffects.end();
    }

    platform::RadialBlur* blur = nullptr;
};

TEST_F(SprintBlur, OffWhileWalkingOnWhileSprinting) {
    loadWithBlur();
    EXPECT_FALSE(blurDrawn());
    stick(0, 0.3f);
    seconds(1);
    EXPECT_GT(horizontalSpeed(), 0.5f);
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(blurDrawn());

    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->sprintActive; }, 0.5));
    frames(1);
    EXPECT_TRUE(blur->enabled());
    EXPECT_TRUE(blurDrawn());
}

// How the sprint is ended: the stick moved to (x, y), and a button held when one is named;
// the sprint must be over within `seconds`.
struct SprintEnd {
    const char* name;
    float x, y;
    const char* button;
    double seconds;
};

class SprintBlurEnds : public SprintBlur, public ::testing::WithParamInterface<SprintEnd> {};

TEST_P(SprintBlurEnds, TheBlurGoesWithTheSprint) {
    const SprintEnd& c = GetParam();
    loadWithBlur();
    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->sprintActive && walker->canRun; }, 0.5));
    seconds(0.5);
    ASSERT_TRUE(blur->enabled());
    stick(c.x, c.y);
    if (c.button) hold(c.button, true);
    ASSERT_TRUE(until([&] { return !walker->sprintActive; }, c.seconds)) << c.name;
    frames(1);
    EXPECT_FALSE(blur->enabled()) << c.name;
    EXPECT_FALSE(blurDrawn()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Movement, SprintBlurEnds,
                         ::testing::Values(SprintEnd{"releasing the stick", 0, 0, nullptr, 0.2},
                                           SprintEnd{"pulling back", 0, -1, nullptr, 0.2},
                                           SprintEnd{"firing", 0, 1, "Fire", 0.2},
                                           SprintEnd{"running out of stamina", 0, 1, nullptr, 6}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(SprintBlur, ACameraWithoutABlurIsSkipped) {
    load();  // the fixture's camera has none
    EXPECT_FALSE(walker->RadialBlurComponent);
    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->sprintActive && walker->canRun; }, 0.5));
    seconds(1);
    EXPECT_NEAR(horizontalSpeed(), 9, 0.3f);
    EXPECT_TRUE(engine::Camera::main()->imageEffects().empty());
}

}  // namespace
}  // namespace movement_test
