// Opaque surfaces draw nearest first, so a wall hidden behind another costs no shading.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/gl_fixture.h"

namespace render_test {
namespace {

class GlOverdraw : public GlFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow("overdraw", 160, 90));
        renderer->setMeasureOverdraw(true);
        engine::Object& eye = hw.create("Main Camera");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>()->setClearFlags(engine::CameraClear::SolidColor);
    }
    // A wall across the whole view `distance` ahead; walls of different colours are different batches.
    void wall(float distance, engine::Color colour) {
        engine::Object& o = hw.create("Wall");
        o.transform().setPosition({0, 0, distance});
        o.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {100, 100, 1});
        o.addComponent<engine::MeshRenderer>()->setSharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::Unlit, colour));
    }
};

TEST_F(GlOverdraw, AWallHiddenBehindAnotherIsNotShaded) {
    wall(30, engine::Color::red());  // met first, drawn last
    shoot("overdraw_one_wall");
    EXPECT_NEAR(renderer->stats().opaqueOverdraw, 1.0, 0.01);
    wall(10, engine::Color::green());
    const Image image = shoot("overdraw_two_walls");
    EXPECT_NEAR(renderer->stats().opaqueOverdraw, 1.0, 0.01);
    EXPECT_EQ(distance(image.at(80, 45), {0, 255, 0}), 0) << "the near wall in front";
}

}  // namespace
}  // namespace render_test
