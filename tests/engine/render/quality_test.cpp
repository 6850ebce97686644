// Quality levels and the render scale change what a frame costs.
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::QualitySettings;

// A directional light over a ground plane and a row of six boxes, so that there are casters in
// view whenever the level allows shadows. The boxes stand 1.5 apart, from x -4 to 3.5.
class Quality : public RenderFixture {
protected:
    Quality() {
        camera("Eye", {0, 2, -10}).object().setTag("MainCamera");
        engine::Light& sun = light("Sun", engine::LightType::Directional);
        sun.transform().setEulerAngles({50, 20, 0});
        mesh("Ground", {0, -0.5f, 0}, {}, engine::Primitive::Plane);
        for (int i = 0; i < 6; ++i) mesh("Crate", {static_cast<float>(i) * 1.5f - 4, 0.5f, 2});
    }
};

TEST_F(Quality, ShadowMapIsOffOnTheLowestLevelsAndGrowsAbove) {
    const int expectedSize[QualitySettings::kLevelCount] = {0, 0, 512, 1024, 2048, 4096};
    // Starts below any distance, so the first level passes even with a shadow distance of 0. From
    // then on the distance may stay the same but not shrink.
    int previousDistance = -1;
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        QualitySettings::setQualityLevel(level);
        const engine::RenderStats& s = frame();
        EXPECT_EQ(s.shadowMapSize, expectedSize[level]) << QualitySettings::names()[level];
        // Compares two truths: there are shadow draws exactly when the level is 2 or higher.
        EXPECT_EQ(s.shadowDrawCalls > 0, level >= 2) << QualitySettings::names()[level];
        EXPECT_GE(QualitySettings::shadowDistance(), previousDistance);
        previousDistance = static_cast<int>(QualitySettings::shadowDistance());
    }
    EXPECT_EQ(QualitySettings::names().front(), "Very Low");
    EXPECT_EQ(QualitySettings::names().back(), "Ultra");
}

TEST_F(Quality, ShadowsFollowTheLightAndTheCasters) {
    QualitySettings::setQualityLevel(4);
    engine::Light* sun = hw.find("Sun")->getComponent<engine::Light>();
    const int casters = frame().shadowDrawCalls;
    EXPECT_GT(casters, 0);

    sun->setShadows(false);
    EXPECT_EQ(frame().shadowMapSize, 0);
    // Reads the stats of the frame just drawn; calling frame() again would step the world once
    // more.
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 0);
    sun->setShadows(true);

    // Without casters the light still has its map, 2048 at level 4, but nothing is drawn into it.
    // Switching off the light's shadows above removes the map as well.
    for (auto* r : hw.world().findAll<engine::MeshRenderer>()) r->setCastShadows(false);
    EXPECT_EQ(frame().shadowDrawCalls, 0);
    EXPECT_EQ(renderer.stats().shadowMapSize, 2048);  // the map is still cleared and read
}

// Levels run from 0 to 5, and a value outside takes the nearer end: 9 becomes 5 and -2 becomes 0.
TEST_F(Quality, LevelOutOfRangeIsClamped) {
    QualitySettings::setQualityLevel(9);
    EXPECT_EQ(QualitySettings::qualityLevel(), 5);
    QualitySettings::setQualityLevel(-2);
    EXPECT_EQ(QualitySettings::qualityLevel(), 0);
}

TEST_F(Quality, RenderScaleShrinksTheSceneTargetNotTheWindow) {
    struct Case {
        int level;
        float userScale;
        int width, height;  // of 1280 x 720
    };
    // The user scale is held between 0.5 and 1, so 0.2 acts as 0.5 and 1.7 as 1. The level's own
    // factor is applied after that: level 0 renders at 0.75, so a user scale of 0.5 gives 1280 x
    // 0.75 x 0.5 = 480, below half the window.
    const Case cases[] = {{3, 1.0f, 1280, 720}, {3, 0.5f, 640, 360}, {3, 0.2f, 640, 360},
                          {3, 1.7f, 1280, 720}, {0, 1.0f, 960, 540}, {0, 0.5f, 480, 270}};
    for (const Case& c : cases) {
        QualitySettings::setQualityLevel(c.level);
        QualitySettings::setRenderScale(c.userScale);
        const engine::RenderStats& s = frame();
        EXPECT_EQ(s.renderWidth, c.width) << "level " << c.level << " scale " << c.userScale;
        EXPECT_EQ(s.renderHeight, c.height) << "level " << c.level << " scale " << c.userScale;
    }
}

}  // namespace
}  // namespace render_test
