// The kill effect's ring drawn by the GL backend over a wall of stripes: the picture moves
// across the ring, stays as it was inside and outside it, and is the plain frame again
// once the ring has died away.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/distortion_wave.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/stripe_texture.h"

namespace render_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Pixels of a row between two columns that differ between the frames.
int changedInRow(const Image& a, const Image& b, int y, int x0, int x1) {
    int changed = 0;
    for (int x = x0; x < x1; ++x)
        if (distance(a.at(static_cast<float>(x), static_cast<float>(y)), b.at(static_cast<float>(x), static_cast<float>(y))) > 8)
            ++changed;
    return changed;
}

class GlDistortionWave : public GlFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow("distortion test", kWidth, kHeight));
        engine::QualitySettings::setQualityLevel(4);
        engine::Object& wall = hw.create("Stripes");
        wall.transform().setPosition({0, 0, 10});
        wall.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {30, 20, 0.1f});
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
        material->setTexture(stripes(4));
        wall.addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        engine::Object& eye = hw.create("Main Camera");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();
        wave = &hw.create("Wave");
        wave->transform().setPosition({0, 0, 9.9f});
        wave->setActive(false);
        auto* ring = wave->addComponent<engine::DistortionWave>();
        ring->duration = 1;
        ring->radius = 6;
        ring->strength = 0.05f;
    }
    engine::Object* wave = nullptr;
};

TEST_F(GlDistortionWave, WarpsTheRingAloneAndLeavesThePlainFrameOnceOver) {
    const Image plain = shoot("distortion_plain");
    wave->setActive(true);
    hw.advance(0.3);
    const Image warped = shoot("distortion_on");
    const engine::DistortionWave::Shape ring = wave->getComponent<engine::DistortionWave>()->shape();
    ASSERT_GT(ring.strength, 0);
    // Along the middle row, in pixels from the centre of the picture.
    const int mid = kHeight / 2, centre = kWidth / 2;
    const int ringAt = static_cast<int>(ring.radius * kHeight);
    const int band = static_cast<int>(ring.width * kHeight);
    ASSERT_GT(ringAt - band, 8) << "the ring must have grown out of the middle";
    ASSERT_LT(centre + ringAt + band, kWidth - 8) << "and still lie inside the picture";
    EXPECT_GT(changedInRow(plain, warped, mid, centre + ringAt - band / 2, centre + ringAt + band / 2), band / 4)
        << "the stripes move across the ring";
    EXPECT_EQ(changedInRow(plain, warped, mid, centre - ringAt + band + 2, centre + ringAt - band - 2), 0)
        << "inside the ring the picture is as it was";
    EXPECT_EQ(changedInRow(plain, warped, mid, centre + ringAt + band + 2, kWidth), 0) << "and outside it";

    hw.advance(1);
    const Image over = shoot("distortion_over");
    EXPECT_EQ(changedInRow(plain, over, mid, 0, kWidth), 0) << "the frame is plain again once the ring has died";
}

}  // namespace
}  // namespace render_test
