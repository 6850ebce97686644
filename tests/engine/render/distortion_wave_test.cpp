// The kill effect's warped ring: a pass on the main camera exactly while enabled, centred
// where its position shows on screen, growing and dying away over its duration, drawing
// nothing behind the camera, and starting afresh each time it is switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/distortion_wave.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_world.h"

namespace {

using engine::DistortionWave;

class DistortionWaveTest : public ::testing::Test {
protected:
    DistortionWaveTest() {
        const auto errors = headless.loadSceneJson(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"name": "Wave", "active": false, "position": [2, 0, 10],
             "components": [{"type": "DistortionWave", "duration": 1, "radius": 4}]}]})");
        EXPECT_TRUE(errors.empty()) << errors.front();
        camera = headless.find("Main Camera")->getComponent<engine::Camera>();
        for (const auto& o : headless.world().activeScene()->objects())
            if (o->name() == "Wave") wave = o.get();
    }
    DistortionWave& effect() { return *wave->getComponent<DistortionWave>(); }
    bool onCamera() {
        const auto& passes = camera->imageEffects();
        return std::find(passes.begin(), passes.end(), &effect()) != passes.end();
    }

    testing_support::HeadlessWorld headless;
    engine::Renderer renderer{headless.world(), engine::RenderBackend::Null};
    engine::Camera* camera = nullptr;
    engine::Object* wave = nullptr;
};

TEST_F(DistortionWaveTest, IsAPassOnTheMainCameraOnlyWhileSwitchedOn) {
    EXPECT_FALSE(onCamera());
    wave->setActive(true);
    EXPECT_TRUE(onCamera());
    wave->setActive(false);
    EXPECT_FALSE(onCamera());
}

TEST_F(DistortionWaveTest, CentresOnItsPositionGrowsAndDiesAwayWithinItsDuration) {
    wave->setActive(true);
    headless.step();
    const DistortionWave::Shape early = effect().shape();
    const engine::Vector3 onScreen = camera->worldToViewportPoint(wave->transform().position());
    EXPECT_NEAR(early.center.x, onScreen.x, 1e-4f);
    EXPECT_NEAR(early.center.y, onScreen.y, 1e-4f);
    EXPECT_GT(early.center.x, 0.5f) << "right of the middle, where it stands";
    EXPECT_GT(early.strength, 0);

    headless.advance(0.5);
    const DistortionWave::Shape middle = effect().shape();
    EXPECT_GT(middle.radius, early.radius);
    EXPECT_LT(middle.strength, early.strength);
    // 4 m at the end at 10 m away, where the view is 2 * 10 * tan(30) = 11.5 m high: 0.35 of it.
    EXPECT_LT(middle.radius, 4 / 11.547f);

    headless.advance(0.6);
    EXPECT_EQ(effect().shape().strength, 0) << "over after its duration";

    wave->setActive(false);
    wave->setActive(true);
    headless.step();
    EXPECT_NEAR(effect().shape().radius, early.radius, 1e-4f) << "switched on again, it starts anew";
}

TEST_F(DistortionWaveTest, DrawsNothingBehindTheCamera) {
    wave->transform().setPosition({0, 0, -5});
    wave->setActive(true);
    headless.step();
    EXPECT_EQ(effect().shape().strength, 0);
}

}  // namespace
