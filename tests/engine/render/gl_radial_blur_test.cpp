// The sprint's radial blur drawn by the GL backend: the middle of the picture
// stays as it was, the edges streak along the rays from the centre and not across
// them, and switching it off gives back the very same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "platform/camera_effects/radial_blur.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/stripe_texture.h"

namespace render_test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
const std::filesystem::path kReference = std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "radial_blur.png";

// How much the green channel varies over a block of pixels (its standard deviation).
double contrast(const Image& image, int x0, int y0, int width, int height) {
    double sum = 0, squares = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) {
            const double g = image.at(static_cast<float>(x), static_cast<float>(y)).g;
            sum += g;
            squares += g * g;
        }
    const double n = static_cast<double>(width) * height;
    return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

// Across the rays at the left edge, along them at the top edge; blocks of the
// camera whose rectangle starts at `left` and is `width` wide.
double acrossRays(const Image& image, int left = 0) { return contrast(image, left + 2, kHeight / 2 - 10, 40, 20); }
double alongRays(const Image& image, int left = 0, int width = kWidth) {
    return contrast(image, left + width / 2 - 12, kHeight - 14, 24, 12);
}

// The view drawn into a camera's own image and into the window can round a few
// pixels where two triangles meet differently; a missed or misplaced pass differs in whole areas.
constexpr int kFewPixels = kWidth * kHeight / 2000;
int pixelsApart(const Image& a, const Image& b, int tolerance = 1) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int apart = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (distance(a.at(static_cast<float>(x), static_cast<float>(y)),
                         b.at(static_cast<float>(x), static_cast<float>(y))) > tolerance)
                ++apart;
    return apart;
}

// The blur is gentle where most of the frame is: the looser check every reference
// test makes would pass an unblurred frame, so the blurred pixels are held closer.
void expectTheBlurredReference(const std::string& name) {
    const std::filesystem::path actual = kOutput / (name + ".png");
    expectLikeTheReference(actual, kReference);
    EXPECT_LT(pixelsApart(Image::read(actual), Image::read(kReference), 4), kFewPixels) << actual;
}

// Keeps only the red of what it is given: a second pass after the blur.
class RedOnly : public engine::ImageEffect {
public:
    std::string_view fragmentShader() const override {
        return R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform float u_keep;
void main() { o_color = vec4(texture(u_source, v_uv).r * u_keep, 0.0, 0.0, 1.0); }
)";
    }
    void parameters(std::vector<engine::ImageEffectParameter>& out) const override {
        out.push_back({"u_keep", {1, 0, 0, 0}, 1});
    }
};

class GlRadialBlur : public GlFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow("blur test", kWidth, kHeight));
        engine::QualitySettings::setQualityLevel(4);
    }

    // A wall of stripes filling the view of a camera at the origin, and that camera with a blur, off.
    void buildStripes() {
        engine::Object& wall = hw.create("Stripes");
        wall.transform().setPosition({0, 0, 10});
        wall.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {30, 20, 0.1f});
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
        material->setTexture(stripes(8));
        wall.addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        camera = &addCamera("Main Camera", 0);
        camera->object().setTag("MainCamera");
        blur = camera->object().addComponent<platform::RadialBlur>();
        blur->setEnabled(false);
    }
    engine::Camera& addCamera(const char* name, float depth) {
        engine::Object& o = hw.create(name);
        auto* c = o.addComponent<engine::Camera>();
        c->setDepth(depth);
        c->setClearFlags(engine::CameraClear::SolidColor);
        c->setBackgroundColor(engine::Color(1, 0, 1, 1));  // shows wherever nothing was drawn
        return *c;
    }

    engine::Camera* camera = nullptr;
    platform::RadialBlur* blur = nullptr;
};

TEST_F(GlRadialBlur, SharpCentreStreakedEdgesAndTheSameFrameOnceOff) {
    buildStripes();
    const Image plain = shoot("radial_blur_plain");
    ASSERT_EQ(plain.width, kWidth);
    ASSERT_GT(acrossRays(plain), 100) << "the stripes must be there to smear";

    blur->setEnabled(true);
    const Image blurred = shoot("radial_blur_on");
    EXPECT_EQ(renderer->stats().cameras[0].imageEffects.size(), 1u);
    const Rgb centre = blurred.at(kWidth / 2.0f, kHeight / 2.0f), was = plain.at(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_LE(distance(centre, was), 1) << centre.g << " was " << was.g;
    EXPECT_LT(acrossRays(blurred), 0.5 * acrossRays(plain)) << "streaks across the stripes at the side";
    EXPECT_GT(alongRays(blurred), 0.8 * alongRays(plain)) << "streaks running along the stripes at the top";

    blur->setEnabled(false);
    const Image off = shoot("radial_blur_off");
    EXPECT_EQ(renderer->stats().cameras[0].imageEffects.size(), 0u);
    EXPECT_TRUE(off.rgba == plain.rgba) << "off again draws the frame exactly as before";
}

TEST_F(GlRadialBlur, StrengthZeroChangesNothingAndAWiderStreakSmearsMore) {
    buildStripes();
    const Image plain = shoot("radial_blur_plain");
    blur->setEnabled(true);
    blur->blurStrength = 0;
    const Image none = shoot("radial_blur_strength_0");
    EXPECT_LT(pixelsApart(none, plain), kFewPixels) << "a blur of strength 0 leaves the picture as it was";
    blur->blurStrength = 1;
    blur->blurWidth = 0.02f;
    const double narrow = acrossRays(shoot("radial_blur_narrow"));
    blur->blurWidth = 0.2f;
    const double wide = acrossRays(shoot("radial_blur_wide"));
    EXPECT_LT(wide, narrow * 0.7) << "narrow " << narrow << ", wide " << wide;
}

// The camera's image follows its size in the target: a lower render scale, then the full one again.
TEST_F(GlRadialBlur, FillsTheWindowAtEveryRenderScale) {
    buildStripes();
    blur->setEnabled(true);
    for (const float scale : {0.5f, 1.0f, 0.75f}) {
        engine::QualitySettings::setRenderScale(scale);
        const Image blurred = shoot("radial_blur_scale");
        blur->setEnabled(false);
        const Image plain = shoot("radial_blur_scale_plain");
        blur->setEnabled(true);
        EXPECT_EQ(renderer->stats().renderWidth, static_cast<int>(std::lround(kWidth * scale)));
        for (const auto& [x, y] : {std::pair{2, 2}, {kWidth - 3, kHeight - 3}, {kWidth - 3, 2}, {2, kHeight - 3}}) {
            const Rgb p = blurred.at(static_cast<float>(x), static_cast<float>(y));
            EXPECT_FALSE(p.r > 200 && p.b > 200 && p.g < 60) << "background at " << x << "," << y << " scale " << scale;
        }
        EXPECT_LE(distance(blurred.at(kWidth / 2.0f, kHeight / 2.0f), plain.at(kWidth / 2.0f, kHeight / 2.0f)), 1)
            << "scale " << scale;
        EXPECT_LT(acrossRays(blurred), 0.5 * acrossRays(plain)) << "scale " << scale;
    }
    engine::QualitySettings::setRenderScale(1);
}

// Two cameras side by side: only the left one has the blur, and only its half is touched.
TEST_F(GlRadialBlur, StaysInsideItsCamerasRectangle) {
    engine::QualitySettings::setQualityLevel(3);  // anti-aliasing, over the whole window, reads across the seam
    buildStripes();
    camera->setRect({0, 0, 0.5f, 1});
    engine::Camera& right = addCamera("Right Camera", 1);
    right.setRect({0.5f, 0, 0.5f, 1});
    const Image plain = shoot("radial_blur_split_plain");
    blur->setEnabled(true);
    const Image blurred = shoot("radial_blur_split");
    constexpr int kHalf = kWidth / 2;
    EXPECT_LT(acrossRays(blurred), 0.5 * acrossRays(plain));
    EXPECT_LE(distance(blurred.at(kHalf / 2.0f, kHeight / 2.0f), plain.at(kHalf / 2.0f, kHeight / 2.0f)), 1)
        << "sharp at the middle of its own rectangle";
    EXPECT_GT(alongRays(blurred, 0, kHalf), 0.8 * alongRays(plain, 0, kHalf));
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kHalf; x < kWidth; ++x)
            if (distance(blurred.at(static_cast<float>(x), static_cast<float>(y)),
                         plain.at(static_cast<float>(x), static_cast<float>(y))) > 0)
                ++changed;
    EXPECT_EQ(changed, 0) << "pixels of the other camera's half";
}

TEST_F(GlRadialBlur, ALaterPassWorksOnTheBlurredImage) {
    buildStripes();
    const Image plain = shoot("radial_blur_plain");
    RedOnly red;
    blur->setEnabled(true);
    camera->addImageEffect(red);
    const Image both = shoot("radial_blur_then_red");
    camera->removeImageEffect(red);
    EXPECT_EQ(renderer->stats().cameras[0].imageEffects.size(), 2u);
    const Rgb centre = both.at(kWidth / 2.0f, kHeight / 2.0f), was = plain.at(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_LE(std::abs(centre.r - was.r), 1);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    auto redContrast = [](const Image& image) {
        double sum = 0, squares = 0;
        for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y)
            for (int x = 2; x < 42; ++x) {
                const double r = image.at(static_cast<float>(x), static_cast<float>(y)).r;
                sum += r;
                squares += r * r;
            }
        return std::sqrt(squares / 800 - (sum / 800) * (sum / 800));
    };
    EXPECT_LT(redContrast(both), 0.5 * acrossRays(plain)) << "the red pass saw the blurred image";
}

// A camera that only clears depth draws over what lies below: its blur covers that too.
TEST_F(GlRadialBlur, AnOverlayCameraBlursThePictureBelowIt) {
    buildStripes();
    blur->setEnabled(true);
    const Image own = shoot("radial_blur_own");
    blur->setEnabled(false);
    engine::Camera& overlay = addCamera("Overlay", 1);
    overlay.setClearFlags(engine::CameraClear::DepthOnly);
    overlay.setCullingMask(0);
    overlay.object().addComponent<platform::RadialBlur>();
    const Image over = shoot("radial_blur_overlay");
    EXPECT_LT(pixelsApart(own, over), kFewPixels) << "the overlay's blur of the picture below equals the camera's own";
}

void loadTestLevelBlurred(testing_support::HeadlessWorld& hw) {
    engine::setContentRoot(std::filesystem::path(FPS_RENDER_TEST_DIR) / "content");
    ASSERT_TRUE(hw.loadScene("RenderTest"));
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    main->object().addComponent<platform::RadialBlur>();
}

TEST_F(GlRadialBlur, TheTestLevelBlurredMatchesTheReferenceImage) {
    loadTestLevelBlurred(hw);
    ASSERT_EQ(shoot("radial_blur_actual").width, kWidth);
    if (writeReferenceIfAsked(kOutput / "radial_blur_actual.png", kReference))
        GTEST_SKIP() << "reference written to " << kReference;
    expectTheBlurredReference("radial_blur_actual");
}

// The effect shaders keep to GLES 3.0 as well: a phone-like context draws the same frame.
TEST_F(GlRadialBlur, GlesContextBlursTheSame) {
    ASSERT_NO_FATAL_FAILURE(openWindow("blur test", kWidth, kHeight, true));
    loadTestLevelBlurred(hw);
    ASSERT_EQ(shoot("radial_blur_gles").width, kWidth);
    expectTheBlurredReference("radial_blur_gles");
}

}  // namespace
}  // namespace render_test
