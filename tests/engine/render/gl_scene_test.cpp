// The GL backend drawing a real scene offscreen, checked as a player would look
// at it: against a reference image, and at the pixels that matter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/engine/render/gl_fixture.h"

namespace render_test {
namespace {

// The size of both the window and the screenshots. The stored reference has to match it exactly,
// and the pixel counts the tests expect (500 for the landmark, 100 and 20 for shadows) were chosen
// for this size, so changing it means a new reference and new thresholds.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
const std::filesystem::path kReference = std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "render_test.png";

// Every test starts with RenderTest loaded and its main camera at hand, but with no frame drawn
// yet. Tests change the world or the settings, then call shoot, which steps the world once per
// frame.
class GlScene : public GlFixture {
protected:
    void SetUp() override {
        // This has to come before loadScene and any Material::load, which look for their files
        // under the content root. The base class's TearDown puts the usual root back.
        engine::setContentRoot(std::filesystem::path(FPS_RENDER_TEST_DIR) / "content");
        ASSERT_NO_FATAL_FAILURE(openWindow("render test", kWidth, kHeight));
        // Quality is set through static calls and one test below ends at level 0, so each test
        // pins its own starting level.
        engine::QualitySettings::setQualityLevel(4);
        ASSERT_TRUE(hw.loadScene("RenderTest"));
        camera = engine::Camera::main();
        // The tests use this pointer without checking it, so a scene lacking a main camera has to
        // stop here.
        ASSERT_NE(camera, nullptr);
    }
    // Gives screen points with the origin at the bottom left, which is what Image::at takes. The
    // offset is added along the world's axes and does not turn with the object. The name must
    // exist in the scene, as the result of find is used unchecked.
    engine::Vector3 onScreen(const char* object, engine::Vector3 offset = {}) {
        return camera->worldToScreenPoint(hw.find(object)->transform().position() + offset);
    }

    engine::Camera* camera = nullptr;
};

void expectLikeTheReference(const std::string& name) {
    // The qualification is needed: an unqualified call would find only this one-argument overload,
    // which hides the two-path function of the enclosing namespace.
    render_test::expectLikeTheReference(kOutput / (name + ".png"), kReference);
}

TEST_F(GlScene, MatchesTheReferenceImage) {
    // A screenshot that could not be read back has width 0, so this also keeps a failed frame from
    // being copied over the reference.
    ASSERT_EQ(shoot("render_test_actual").width, kWidth);
    // Skipping leaves the test at once, so a reference just written is not compared with itself
    // and reported as a pass.
    if (writeReferenceIfAsked(kOutput / "render_test_actual.png", kReference))
        GTEST_SKIP() << "reference written to " << kReference;
    expectLikeTheReference("render_test_actual");
}

// The shaders keep to GLES 3.0, so a phone-like context draws the same frame.
TEST_F(GlScene, GlesContextDrawsTheSameFrame) {
    // Replaces the window and renderer that SetUp opened. The loaded world is untouched, so the
    // new renderer draws the same scene and is held to the same reference as the desktop context.
    ASSERT_NO_FATAL_FAILURE(openWindow("render test", kWidth, kHeight, true));
    shoot("render_test_gles");
    expectLikeTheReference("render_test_gles");
}

TEST_F(GlScene, SkyAtTheTopLitRedBoxInPlaceFogOnTheFarPillar) {
    const Image image = shoot("render_test_pixels");
    // Image::at flips y: 268 becomes row 270 - 1 - 268 = 1, the second from the top.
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
    // The camera has not moved, so the pillar's screen position from the fogged frame still holds.
    const Rgb clear = shoot("render_test_no_fog").at(pillar.x, pillar.y);
    // Compares how far green exceeds red rather than brightness, since fog washes out the pillar's
    // own colour. If the fogged pixel has green 10 above red, the clear one needs more than 50.
    EXPECT_GT(clear.g - clear.r, fogged.g - fogged.r + 40)
        << "fogged " << fogged.r << " " << fogged.g << " " << fogged.b << ", clear " << clear.r << " " << clear.g;
}

// The panorama's red landmark sits ahead of the camera at the scene's rotation.
int landmarkPixels(const Image& image) {
    int count = 0;
    // Only the upper half of the picture is searched, so red things lower down in the scene cannot
    // count as the landmark.
    for (int y = 0; y < image.height / 2; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Here y counts rows from the top, so it is flipped before Image::at flips it back: y
            // = 0 asks for 269 and reads row 0.
            const Rgb p = image.at(static_cast<float>(x), static_cast<float>(image.height - 1 - y));
            if (p.r > 180 && p.g < 120 && p.b < 100) ++count;
        }
    return count;
}

TEST_F(GlScene, SkyRotationTurnsThePanorama) {
    // Finding the landmark first gives the zero below its meaning; a missing sky would also count
    // no red pixels.
    EXPECT_GT(landmarkPixels(shoot("render_test_sky")), 500);
    engine::RenderSettings::skybox()->setFloat("_Rotation", 270);
    EXPECT_EQ(landmarkPixels(shoot("render_test_sky_turned")), 0);
}

TEST_F(GlScene, ShadowsDarkenTheGroundOnlyWhereTheQualityAllows) {
    auto darkGround = [](const Image& image) {
        // The threshold is taken from the same frame, so a change in overall brightness between
        // quality levels does not count as shadow. With a lit red of 150, only pixels below 105
        // are dark.
        const Rgb lit = image.at(kWidth / 2.0f, 2);  // near ground, nothing between it and the sun
        int count = 0;
        // Without a flip, y runs up from the bottom, so this covers the lower half of the picture,
        // where the ground is.
        for (int y = 0; y < image.height / 2; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = image.at(static_cast<float>(x), static_cast<float>(y));
                // Near-equal channels keep strongly coloured objects, such as the red box, out of
                // the count.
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
    // Only the internal image shrinks, to 240 pixels wide; the window and the screenshot stay at
    // 480.
    EXPECT_EQ(renderer->stats().renderWidth, kWidth / 2);
    ASSERT_EQ(image.width, kWidth);
    // The far top right corner: a half-size picture copied without stretching would leave it
    // uncovered.
    const Rgb sky = image.at(kWidth - 2.0f, kHeight - 2.0f);
    EXPECT_LE(distance(sky, {64, 115, 217}), 12);
    const engine::Vector3 box = onScreen("Red Box", {0, 0.45f, 0});
    EXPECT_GT(image.at(box.x, box.y).r, 120);
}

TEST_F(GlScene, WeaponCameraDrawsOverTheWorldAfterClearingDepth) {
    constexpr int kWeaponLayer = 9;
    // The world camera must skip the gun's layer, or it would draw the gun itself and the test
    // could pass without the second camera working.
    camera->setCullingMask(~(1 << kWeaponLayer));
    engine::Object& weaponEye = hw.create("Weapon Camera");
    weaponEye.transform().setPosition(camera->transform().position());
    auto* weapon = weaponEye.addComponent<engine::Camera>();
    // The higher depth makes this camera draw after the world camera, and DepthOnly then keeps the
    // colours already there.
    weapon->setDepth(1);
    weapon->setClearFlags(engine::CameraClear::DepthOnly);
    weapon->setCullingMask(1 << kWeaponLayer);
    // The gun is 0.5 m long and centred 0.6 m ahead, so its near face is only 0.35 m away; the
    // near plane has to lie closer than that.
    weapon->setNearClipPlane(0.05f);
    // A gun sized box right in front, pushed into the red box's place: the world
    // camera's depth must not hide it.
    engine::Object& gun = hw.create("Gun");
    gun.setLayer(kWeaponLayer);
    gun.transform().setPosition(camera->transform().position() + engine::Vector3{0.25f, -0.2f, 0.6f});
    gun.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {0.1f, 0.1f, 0.5f});
    // Unlit, so the expected green does not depend on the sun or on shading.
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
    // With the sun and fog off, red in excess of green on the ground can be put down to the two
    // red lights placed here.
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
    // A 30 degree cone opens 15 degrees to each side, so from 1.5 m up it reaches 1.5 * tan(15°),
    // about 0.4 m, on the ground. The point checked 1.2 m to the side is about 1.9 m from the
    // light, so the cone and not the 3 m range must keep it dark.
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

// Copies drawn in one instanced call still take each its own lights: a red lamp by
// the left box, a green one by the right, none reaching the balls between them, which
// join the boxes' call as a part of their own.
TEST_F(GlScene, CopiesInOneCallKeepTheirOwnLights) {
    hw.find("Sun")->setActive(false);
    engine::RenderSettings::setFog(false);
    // One material object shared by all four, so that boxes and balls can be drawn together.
    const auto white = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    const engine::Vector3 eye = camera->transform().position();
    const char* names[] = {"Left Box", "Ball", "Far Ball", "Right Box"};
    for (int i = 0; i < 4; ++i) {
        const bool ball = i == 1 || i == 2;
        engine::Object& box = hw.create(names[i]);
        // The x positions are -2.25, -0.75, 0.75 and 2.25; the far ball alone stands further back,
        // at z = 1.
        box.transform().setPosition({static_cast<float>(i) * 1.5f - 2.25f, 0.5f, i == 2 ? 1.0f : -2.0f});
        box.addComponent<engine::MeshFilter>()->setPrimitive(ball ? engine::Primitive::Sphere : engine::Primitive::Box,
                                                             engine::Vector3::one() * 0.8f);
        box.addComponent<engine::MeshRenderer>()->setSharedMaterial(white);
        if (ball) continue;
        engine::Object& lamp = hw.create("Lamp");
        const engine::Vector3 at = box.transform().position();
        // Towards the camera, so the lit side is the one seen. At 0.9 m from the centre the lamp
        // is clear of the box, whose half side is 0.4 m.
        lamp.transform().setPosition(at + (eye - at).normalized() * 0.9f);
        auto* light = lamp.addComponent<engine::Light>();
        light->setLightType(engine::LightType::Point);
        light->setColor(i == 0 ? engine::Color::red() : engine::Color::green());
        light->setIntensity(2);
        // Shorter than the 1.5 m between neighbours, to keep each lamp to its own box.
        light->setRange(1.2f);
    }
    const Image image = shoot("render_test_lights_per_copy");
    const engine::CameraDrawStats* drawn = renderer->stats().forCamera(*camera);
    ASSERT_NE(drawn, nullptr);
    // Copied out now, because the next shoot renews the renderer's statistics and the count is
    // needed for comparison.
    const int callsWithTheBoxes = drawn->drawCalls;
    const auto colourOf = [&](const char* name) {
        const engine::Vector3 s = onScreen(name);
        return image.at(s.x, s.y);
    };
    const Rgb left = colourOf("Left Box"), ball = colourOf("Ball"), right = colourOf("Right Box");
    EXPECT_GT(left.r - left.g, 60) << left.r << " " << left.g;
    EXPECT_GT(right.g - right.r, 60) << right.r << " " << right.g;
    // Equal red and green mean neither lamp tinted the ball.
    EXPECT_LT(std::abs(ball.r - ball.g), 10) << ball.r << " " << ball.g;
    EXPECT_GT(ball.b, 40) << "the ball is drawn";
    // Had the balls needed a call of their own, removing both would lower the camera's draw call
    // count.
    hw.world().destroy(*hw.find("Ball"));
    hw.world().destroy(*hw.find("Far Ball"));
    const Image boxes = shoot("render_test_lights_per_copy_boxes");
    EXPECT_EQ(renderer->stats().forCamera(*camera)->drawCalls, callsWithTheBoxes) << "the ball took no call of its own";
    EXPECT_LT(distance(boxes.at(onScreen("Left Box").x, onScreen("Left Box").y), left), 8);
}

// One still particle, `size` metres across, with a material from the test content.
engine::ParticleSystem& stillParticle(testing_support::HeadlessWorld& hw, const char* name, engine::Vector3 at,
                                      const char* material, float size) {
    engine::Object& o = hw.create(name);
    o.transform().setPosition(at);
    auto* ps = o.addComponent<engine::ParticleSystem>();
    // Stopped so the system emits nothing by itself; the single emit at the end, after all start
    // values are set, is the only source.
    ps->stop();
    // No speed and no spawn radius hold the particle exactly at `at`, and the long lifetime
    // outlasts the few frames a test draws.
    ps->setStartSpeed(0);
    ps->setShapeRadius(0);
    ps->setStartLifetime(100);
    ps->setStartSize(size);
    ps->setSharedMaterial(engine::Material::load(material));
    ps->emit(1);
    return *ps;
}

TEST_F(GlScene, SmokeVeilsTheBoxUntilItsTintFadesIt) {
    const engine::Vector3 box = onScreen("Red Box");
    const Rgb clear = shoot("render_test_before_smoke").at(box.x, box.y);
    engine::ParticleSystem& smoke = stillParticle(hw, "Smoke", {0, 0.5f, -1.2f}, "materials/smoke.material.json", 1.5f);
    const Rgb veiled = shoot("render_test_smoke").at(box.x, box.y);
    // Green is the telling channel: the red box has little of it, so grey smoke in front must
    // raise it.
    EXPECT_GT(veiled.g, clear.g + 40) << "grey smoke over red: " << veiled.r << " " << veiled.g << " " << veiled.b;
    EXPECT_EQ(renderer->stats().cameras[0].particles, 1);

    // The particle stays alive but its tint has zero alpha, so the box should look as it did
    // before the smoke.
    smoke.material().setColor("_TintColor", engine::Color(1, 1, 1, 0));
    const Rgb faded = shoot("render_test_smoke_faded").at(box.x, box.y);
    EXPECT_LE(distance(faded, clear), 3) << faded.r << " " << faded.g << " " << faded.b;
}

TEST_F(GlScene, SparksFaceTheCameraFromAnySideAndAddLight) {
    const engine::Vector3 at{1.2f, 2.4f, -2};  // against the sky
    auto brightness = [&](const Image& image) {
        // Projected anew on each call, so the same world point is followed after the camera moves.
        const engine::Vector3 p = camera->worldToScreenPoint(at);
        const Rgb c = image.at(p.x, p.y);
        return c.r + c.g + c.b;
    };
    const int sky = brightness(shoot("render_test_before_sparks"));
    engine::ParticleSystem& sparks = stillParticle(hw, "Sparks", at, "materials/spark.material.json", 0.6f);
    EXPECT_GT(brightness(shoot("render_test_sparks")), sky + 150);
    // From the side, a flat quad facing the old view would vanish edge on.
    camera->transform().setPosition(at + engine::Vector3{-4, 0, 0});
    // A quarter turn about the vertical makes the camera, now 4 m away on the -x side, look
    // straight at the particle.
    camera->transform().setEulerAngles({0, 90, 0});
    const int side = brightness(shoot("render_test_sparks_side"));
    // `side` is already measured, so clearing now gives the bare background from this same
    // viewpoint to compare with.
    sparks.clear();
    EXPECT_GT(side, brightness(shoot("render_test_sparks_side_gone")) + 150);
}

TEST_F(GlScene, ABulletHoleSitsOnTheWallWithoutFightingIt) {
    engine::Object& wall = hw.create("Wall");
    wall.transform().setPosition({0, 1.5f, -3});
    wall.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {3, 2, 0.2f});
    wall.addComponent<engine::MeshRenderer>()->setSharedMaterial(
        engine::Material::load("materials/wall.material.json"));
    engine::Object& hole = hw.create("Bullet Hole");
    hole.transform().setPosition({0.3f, 1.6f, -3.1f});  // exactly on the wall's face
    // A turn about z only spins the quad within the wall's plane, so the two surfaces remain
    // coplanar.
    hole.transform().setEulerAngles({0, 0, 20});
    hole.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Quad, {1, 1, 1});
    auto* holeRenderer = hole.addComponent<engine::MeshRenderer>();
    holeRenderer->setSharedMaterial(engine::Material::load("materials/bullet_hole.material.json"));
    camera->transform().setEulerAngles({4, -6, 0});  // a slant, where coplanar faces fight the most

    const Image shot = shoot("render_test_bullet_hole");
    // Projected after the camera has turned, as the hole's place on screen depends on it.
    const engine::Vector3 centre = camera->worldToScreenPoint(hole.transform().position());
    int dark = 0;
    // A block of 9 by 9 pixels, the 81 expected below; a single wall pixel showing through would
    // fail the test.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const Rgb p = shot.at(centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy));
            if (p.r < 50 && p.g < 50 && p.b < 50) ++dark;
        }
    EXPECT_EQ(dark, 81) << "every pixel of the hole's core, none of the wall through it";
    // On the same face but 1.3 m left of the hole's centre: beyond the 1 m quad, yet within the
    // wall's 1.5 m half width.
    const engine::Vector3 beside = camera->worldToScreenPoint({-1, 1.5f, -3.1f});
    EXPECT_GT(shot.at(beside.x, beside.y).r, 100) << "the lit wall around it";

    holeRenderer->setEnabled(false);  // back in the pool
    const Rgb wallOnly = shoot("render_test_bullet_hole_pooled").at(centre.x, centre.y);
    EXPECT_GT(wallOnly.r, 100);
    // Enabling it again must bring the hole back at the same pixel, as when a pooled hole is
    // reused.
    holeRenderer->setEnabled(true);
    const Rgb again = shoot("render_test_bullet_hole_again").at(centre.x, centre.y);
    EXPECT_LT(again.r, 50);
}

}  // namespace
}  // namespace render_test
