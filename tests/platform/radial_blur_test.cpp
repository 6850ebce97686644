// The radial blur on a camera: it is one of the camera's full-screen passes
// exactly while it is enabled on an active object, and a camera without it draws
// as before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "platform/camera_effects/radial_blur.h"
#include "tests/support/headless_world.h"

namespace {

// Sets up two cameras, only the first with a blur, which starts disabled. The tests switch the
// blur and compare two views of the result: the camera's own effect list, which changes without a
// frame, and the passes the renderer reports after one.
class RadialBlurOnCamera : public ::testing::Test {
protected:
    RadialBlurOnCamera() {
        const auto errors = headless.loadSceneJson(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
                {"type": "RadialBlur", "enabled": false, "blurStrength": 0.8, "blurWidth": 0.2, "center": [0.4, 0.6]}]},
            {"name": "Other Camera", "components": [{"type": "Camera", "depth": 1}]}]})");
        EXPECT_TRUE(errors.empty()) << errors.front();
        main = headless.find("Main Camera")->getComponent<engine::Camera>();
        other = headless.find("Other Camera")->getComponent<engine::Camera>();
        blur = main->object().getComponent<platform::RadialBlur>();
    }

    // The passes the renderer planned for the camera in the last frame.
    std::vector<const engine::ImageEffect*> passes(const engine::Camera& camera) {
        // Steps first, so the answer reflects whatever the test changed just before the call.
        headless.step();
        const engine::CameraDrawStats* stats = renderer.stats().forCamera(camera);
        EXPECT_NE(stats, nullptr);
        // A camera without stats has already failed the check above; the empty list lets the test
        // go on without reading through null.
        return stats ? stats->imageEffects : std::vector<const engine::ImageEffect*>{};
    }
    // Runs no frame of its own: it reports on the last one stepped, so call passes() first. The
    // camera must have stats from that frame.
    int drawCalls(const engine::Camera& camera) { return renderer.stats().forCamera(camera)->drawCalls; }

    testing_support::HeadlessWorld headless;
    // Declared after the world it is built on, so it is constructed later and destroyed earlier
    // than that world.
    engine::Renderer renderer{headless.world(), engine::RenderBackend::Null};
    engine::Camera* main = nullptr;
    engine::Camera* other = nullptr;
    platform::RadialBlur* blur = nullptr;
};

TEST_F(RadialBlurOnCamera, LoadsItsFieldsAndStartsOffWhenTheSceneSaysSo) {
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->blurStrength, 0.8f);
    EXPECT_FLOAT_EQ(blur->blurWidth, 0.2f);
    EXPECT_FLOAT_EQ(blur->center.x, 0.4f);
    EXPECT_FLOAT_EQ(blur->center.y, 0.6f);
    EXPECT_TRUE(passes(*main).empty());
    EXPECT_TRUE(main->imageEffects().empty());
}

TEST_F(RadialBlurOnCamera, IsAPassExactlyWhileEnabledOnAnActiveObject) {
    // The renderer's list holds pointers to the base type, so the blur is converted once here to
    // compare with them.
    const engine::ImageEffect* const self = blur;
    const std::vector<const engine::ImageEffect*> on{self}, off{};
    EXPECT_EQ(passes(*main), off);
    // The baseline without the blur; the later counts are compared with it, so the test does not
    // depend on how many draws a view takes.
    const int plainCalls = drawCalls(*main);

    blur->setEnabled(true);
    EXPECT_EQ(passes(*main), on);
    EXPECT_EQ(drawCalls(*main), plainCalls + 1) << "one full-screen draw on top of the view";
    EXPECT_TRUE(passes(*other).empty()) << "only the camera it sits on";

    blur->setEnabled(true);  // again: still one pass
    EXPECT_EQ(passes(*main), on);

    main->object().setActive(false);
    // The camera sits on the same object and goes inactive with it, so its list is read directly
    // instead of asking for a drawn frame.
    EXPECT_TRUE(main->imageEffects().empty()) << "gone with its object";
    main->object().setActive(true);
    EXPECT_EQ(passes(*main), on) << "back with its object";

    blur->setEnabled(false);
    EXPECT_EQ(passes(*main), off);
    EXPECT_EQ(drawCalls(*main), plainCalls) << "no effect, no extra cost";
}

TEST_F(RadialBlurOnCamera, LeavesTheCameraWhenDestroyed) {
    blur->setEnabled(true);
    ASSERT_EQ(passes(*main).size(), 1u);
    // The blur pointer must not be used from here on; the checks go through the camera alone.
    headless.world().destroy(*blur);
    EXPECT_TRUE(passes(*main).empty());
    EXPECT_TRUE(main->imageEffects().empty());
}

TEST_F(RadialBlurOnCamera, AnObjectWithoutACameraIsLeftAlone) {
    engine::Object& bare = headless.create("No Camera");
    auto* stray = bare.addComponent<platform::RadialBlur>();
    headless.step();
    // The component stays enabled without a camera beside it, and the checks below show that it
    // does not attach itself to a camera elsewhere in the scene.
    EXPECT_TRUE(stray->enabled());
    EXPECT_TRUE(passes(*main).empty());
    EXPECT_TRUE(passes(*other).empty());
}

}  // namespace
