// The GL backend drawing a real scene offscreen, checked as a player would look
// at it: against a reference image, and at the pixels that matter.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/support/headless_world.h"

namespace render_test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
const std::filesystem::path kReference = std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "render_test.png";
const std::filesystem::path kOutput = FPS_RENDER_TEST_OUTPUT_DIR;

struct Rgb {
    int r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first, as in the file

    static Image read(const std::filesystem::path& file) {
        Image image;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
        if (!data) return image;
        image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
        stbi_image_free(data);
        return image;
    }
    // (x, y) in screen points: origin at the bottom left.
    Rgb at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const unsigned char* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
};

int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class GlScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setContentRoot(std::filesystem::path(FPS_RENDER_TEST_DIR) / "content");
        std::string error;
        window = engine::Window::open({"render test", kWidth, kHeight, false, false}, error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<engine::Renderer>(hw.world(), engine::RenderBackend::OpenGL);
        engine::QualitySettings::setQualityLevel(4);
        ASSERT_TRUE(hw.loadScene("RenderTest"));
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        engine::setContentRoot(FPS_SOURCE_CONTENT_DIR);
    }

    Image shoot(const std::string& name) {
        window->updateScreen();
        hw.step();
        const std::filesystem::path file = kOutput / (name + ".png");
        EXPECT_TRUE(window->screenshot(file));
        window->swap();
        return Image::read(file);
    }

    engine::Vector3 onScreen(const char* object, engine::Vector3 offset = {}) {
        return camera->worldToScreenPoint(hw.find(object)->transform().position() + offset);
    }

    testing_support::HeadlessWorld hw;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
};

// Drivers differ in the last bit of a blend or an edge pixel; a scene that went
// wrong differs in whole areas.
void expectLikeTheReference(const std::string& name) {
    const std::filesystem::path actualFile = kOutput / (name + ".png");
    const Image actual = Image::read(actualFile);
    const Image reference = Image::read(kReference);
    ASSERT_EQ(reference.width, actual.width) << "no reference at " << kReference;
    ASSERT_EQ(reference.height, actual.height);
    std::size_t differing = 0;
    double total = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual.rgba[i + c] - reference.rgba[i + c]));
        total += worst;
        if (worst > 24) ++differing;
    }
    const double pixels = static_cast<double>(actual.rgba.size() / 4);
    EXPECT_LT(differing / pixels, 0.005) << "the frame differs from " << kReference << "; the actual image is "
                                         << actualFile;
    EXPECT_LT(total / pixels, 2.0) << "the actual image is " << actualFile;
}

TEST_F(GlScene, MatchesTheReferenceImage) {
    ASSERT_EQ(shoot("render_test_actual").width, kWidth);
    if (std::getenv("FPS_UPDATE_REFERENCE")) {
        std::filesystem::copy_file(kOutput / "render_test_actual.png", kReference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written to " << kReference;
    }
    expectLikeTheReference("render_test_actual");
}

// The shaders keep to GLES 3.0, so a phone-like context draws the same frame.
TEST_F(GlScene, GlesContextDrawsTheSameFrame) {
    renderer.reset();
    window.reset();
    std::string error;
    window = engine::Window::open({"render test", kWidth, kHeight, false, false, true}, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->gles());
    renderer = std::make_unique<engine::Renderer>(hw.world(), engine::RenderBackend::OpenGL);
    shoot("render_test_gles");
    expectLikeTheReference("render_test_gles");
}

TEST_F(GlScene, SkyAtTheTopLitRedBoxInPlaceFogOnTheFarPillar) {
    const Image image = shoot("render_test_pixels");
    const Rgb sky = image.at(kWidth / 2.0f, kHeight - 2.0f);
    EXPECT_LE(distance(sky, {64, 115, 217}), 10) << sky.r << " " << sky.g << " " << sky.b;

    const engine::Vector3 box = onScreen("Red Box", {0, 0.45f, 0});  // the lit top, just under its edge
    const Rgb red = image.at(box.x, box.y);
    EXPECT_GT(red.r, 120) << "red box at " << box.x << ", " << box.y;
    EXPECT_LT(red.g, 60);
    EXPECT_LT(red.b, 60);

    const engine::Vector3 pillar = onScreen("Far Pillar");
    const Rgb fogged = image.at(pillar.x, pillar.y);
    engine::RenderSettings::setFog(false);  // as a water volume does, at run time
    const Rgb clear = shoot("render_test_no_fog").at(pillar.x, pillar.y);
    EXPECT_GT(clear.g - clear.r, fogged.g - fogged.r + 40)
        << "fogged " << fogged.r << " " << fogged.g << " " << fogged.b << ", clear " << clear.r << " " << clear.g;
}

// The panorama's red landmark sits ahead of the camera at the scene's rotation.
int landmarkPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height / 2; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(static_cast<float>(x), static_cast<float>(image.height - 1 - y));
            if (p.r > 180 && p.g < 120 && p.b < 100) ++count;
        }
    return count;
}

TEST_F(GlScene, SkyRotationTurnsThePanorama) {
    EXPECT_GT(landmarkPixels(shoot("render_test_sky")), 500);
    engine::RenderSettings::skybox()->setFloat("_Rotation", 270);
    EXPECT_EQ(landmarkPixels(shoot("render_test_sky_turned")), 0);
}

TEST_F(GlScene, ShadowsDarkenTheGroundOnlyWhereTheQualityAllows) {
    auto darkGround = [](const Image& image) {
        const Rgb lit = image.at(kWidth / 2.0f, 2);  // near ground, nothing between it and the sun
        int count = 0;
        for (int y = 0; y < image.height / 2; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = image.at(static_cast<float>(x), static_cast<float>(y));
                const bool grey = std::abs(p.r - p.b) < 20 && std::abs(p.r - p.g) < 20;
                if (grey && p.r < lit.r * 0.7) ++count;
            }
        return count;
    };
    engine::QualitySettings::setQualityLevel(5);
    const int shadowed = darkGround(shoot("render_test_ultra"));
    engine::QualitySettings::setQualityLevel(0);
    const int flat = darkGround(shoot("render_test_very_low"));
    EXPECT_GT(shadowed, 100);  // about 240 at this size
    EXPECT_LT(flat, 20);
}

TEST_F(GlScene, LowerRenderScaleStillFillsTheWindow) {
    engine::QualitySettings::setRenderScale(0.5f);
    const Image image = shoot("render_test_half");
    EXPECT_EQ(renderer->stats().renderWidth, kWidth / 2);
    ASSERT_EQ(image.width, kWidth);
    const Rgb sky = image.at(kWidth - 2.0f, kHeight - 2.0f);
    EXPECT_LE(distance(sky, {64, 115, 217}), 12);
    const engine::Vector3 box = onScreen("Red Box", {0, 0.45f, 0});
    EXPECT_GT(image.at(box.x, box.y).r, 120);
}

TEST_F(GlScene, WeaponCameraDrawsOverTheWorldAfterClearingDepth) {
    constexpr int kWeaponLayer = 9;
    camera->setCullingMask(~(1 << kWeaponLayer));
    engine::Object& weaponEye = hw.create("Weapon Camera");
    weaponEye.transform().setPosition(camera->transform().position());
    auto* weapon = weaponEye.addComponent<engine::Camera>();
    weapon->setDepth(1);
    weapon->setClearFlags(engine::CameraClear::DepthOnly);
    weapon->setCullingMask(1 << kWeaponLayer);
    weapon->setNearClipPlane(0.05f);
    // A gun sized box right in front, pushed into the red box's place: the world
    // camera's depth must not hide it.
    engine::Object& gun = hw.create("Gun");
    gun.setLayer(kWeaponLayer);
    gun.transform().setPosition(camera->transform().position() + engine::Vector3{0.25f, -0.2f, 0.6f});
    gun.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {0.1f, 0.1f, 0.5f});
    gun.addComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::Color::green()));

    const Image image = shoot("render_test_weapon");
    const engine::Vector3 g = weapon->worldToScreenPoint(gun.transform().position());
    const Rgb p = image.at(g.x, g.y);
    EXPECT_GT(p.g, 200) << p.r << " " << p.g << " " << p.b;
    EXPECT_LT(p.r, 40);
    const Rgb sky = image.at(kWidth / 2.0f, kHeight - 2.0f);
    EXPECT_LE(distance(sky, {64, 115, 217}), 10) << "the world camera's frame must stay under the weapon's";
}

TEST_F(GlScene, PointAndSpotLightsReachOnlyTheirGround) {
    hw.find("Sun")->setActive(false);
    engine::RenderSettings::setFog(false);
    auto place = [&](const char* name, engine::LightType type, engine::Vector3 at) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({90, 0, 0});  // spots shine straight down
        auto* light = o.addComponent<engine::Light>();
        light->setLightType(type);
        light->setColor(engine::Color::red());
        light->setIntensity(2);
        light->setRange(3);
        light->setSpotAngle(30);
    };
    place("Lamp", engine::LightType::Point, {-2, 0.5f, -2});
    place("Spot", engine::LightType::Spot, {2, 1.5f, -2});
    const Image image = shoot("render_test_local_lights");
    auto groundAt = [&](engine::Vector3 p) {
        const engine::Vector3 s = camera->worldToScreenPoint(p);
        return image.at(s.x, s.y);
    };
    const Rgb underLamp = groundAt({-2, 0, -2}), pastLamp = groundAt({-2, 0, 2});
    const Rgb underSpot = groundAt({2, 0, -2}), besideSpot = groundAt({3.2f, 0, -2});  // the cone reaches 0.4 m out
    EXPECT_GT(underLamp.r - underLamp.g, 60) << underLamp.r << " " << underLamp.g;
    EXPECT_LT(pastLamp.r - pastLamp.g, 10) << "4 m away with a 3 m range";
    EXPECT_GT(underSpot.r - underSpot.g, 60) << underSpot.r << " " << underSpot.g;
    EXPECT_LT(besideSpot.r - besideSpot.g, 10) << "outside the cone, inside the range";
}

}  // namespace
}  // namespace render_test
