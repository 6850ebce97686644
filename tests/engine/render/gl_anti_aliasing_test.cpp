// The top quality levels' anti-aliasing: slanted edges get in-between pixels, flat areas keep theirs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/gl_fixture.h"

namespace render_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
const std::filesystem::path kReference =
    std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "anti_aliased_edges.png";

class GlAntiAliasing : public GlFixture {
protected:
    void SetUp() override {
        // A fatal failure inside openWindow leaves only that function; the wrapper ends SetUp too,
        // before anything uses the window.
        ASSERT_NO_FATAL_FAILURE(openWindow("anti-aliasing", kWidth, kHeight));
        engine::Object& eye = hw.create("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -5});
        auto* camera = eye.addComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClear::SolidColor);
        camera->setBackgroundColor(engine::Color::black());
        engine::Object& card = hw.create("Card");
        // The tilt makes the card's edges cross pixel rows and columns. Upright edges would have
        // no steps to soften. The unlit white material keeps the face one flat colour, so grey
        // pixels can come only from its edges.
        card.transform().setEulerAngles({0, 0, 12});
        card.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {2.5f, 2.5f, 0.1f});
        card.addComponent<engine::MeshRenderer>()->setSharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::Color::white()));
    }
};

// Neither the black background nor the white card.
int inBetween(const Image& image) {
    int n = 0;
    // Looks at the red byte of each four-byte pixel, which is enough in a scene of black, white
    // and greys. Both bounds are exclusive and leave 40 steps of tolerance at either end.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        if (image.rgba[i] > 40 && image.rgba[i] < 215) ++n;
    return n;
}

TEST_F(GlAntiAliasing, VeryHighAndUltraSoftenSlantedEdgesAndKeepFlatAreas) {
    // Level 3 is the last one without the pass. The statistics are read after each shot because
    // they describe the frame just drawn.
    engine::QualitySettings::setQualityLevel(3);
    const Image hard = shoot("anti_aliasing_off");
    EXPECT_FALSE(renderer->stats().antiAliased);
    engine::QualitySettings::setQualityLevel(4);
    EXPECT_GT(inBetween(shoot("anti_aliased_very_high")), 300) << "Very High softens too";
    EXPECT_TRUE(renderer->stats().antiAliased);
    engine::QualitySettings::setQualityLevel(5);
    const Image soft = shoot("anti_aliased_edges");
    EXPECT_TRUE(renderer->stats().antiAliased);

    // The card's outline is some 400 pixels long: each of them is a step without the pass.
    EXPECT_LT(inBetween(hard), 20);
    // Of roughly 400 outline pixels more than 300 must be softened, against fewer than 20 without
    // the pass.
    EXPECT_GT(inBetween(soft), 300);
    EXPECT_EQ(distance(soft.at(kWidth / 2.0f, kHeight / 2.0f), {255, 255, 255}), 0) << "the card's middle";
    EXPECT_EQ(distance(soft.at(4, 4), {0, 0, 0}), 0) << "the background's corner";

    // A run that has just written the reference skips the comparison, which would only set the
    // picture against itself.
    if (writeReferenceIfAsked(kOutput / "anti_aliased_edges.png", kReference))
        GTEST_SKIP() << "reference written to " << kReference;
    expectLikeTheReference(kOutput / "anti_aliased_edges.png", kReference);
}

}  // namespace
}  // namespace render_test
