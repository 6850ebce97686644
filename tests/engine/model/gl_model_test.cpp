// A generated gun and soldier drawn by the GL backend, as a player sees them, against
// a reference image and at the pixels that tell the parts apart.
#include <gtest/gtest.h>

#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/model/model.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/gl_fixture.h"

namespace render_test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
const std::filesystem::path kReference = std::filesystem::path(FPS_RENDER_TEST_DIR) / "reference" / "models.png";

// SetUp runs again before every test and loads the scene afresh, so a test may hide or add objects
// without restoring them. The poses, the camera and the pixel offsets in the tests belong
// together: moving one means checking the offsets and writing a new reference image.
class GlModels : public GlFixture {
protected:
    // The content root comes first because the model paths below are relative to it. A fatal
    // assertion inside openWindow would only leave that function, so the wrapper is what stops
    // SetUp as well.
    void SetUp() override {
        engine::setContentRoot(FPS_SOURCE_CONTENT_DIR);  // its asset folders include the build's models
        ASSERT_NO_FATAL_FAILURE(openWindow("model test", kWidth, kHeight));
        // Pinned, so that the picture does not depend on whichever level is otherwise in force.
        engine::QualitySettings::setQualityLevel(4);
        // Loading both models before the scene names them makes a missing file fail here with its
        // path, and not later as a scene error.
        for (const char* path : {"models/soldier_woodland.glb", "models/assault_rifle.glb"})
            ASSERT_TRUE(engine::Model::load(path)) << path << ": the build's model set is missing";
        // The soldier at x -0.35 and the rifle at x 0.55 stand 0.45 to either side of the camera's
        // x of 0.1, so neither covers the other.
        const auto errors = hw.loadSceneJson(R"({"objects": [
            {"name": "Settings", "components": [{"type": "SceneRenderSettings", "ambientLight": [0.35, 0.37, 0.42],
                                                 "fog": false}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0.1, 1.25, -2.4], "rotation": [8, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 50,
                             "clearFlags": "SolidColor", "backgroundColor": [0.62, 0.68, 0.74]}]},
            {"name": "Sun", "rotation": [40, 25, 0], "components": [{"type": "Light", "lightType": "Directional"}]},
            {"name": "Ground", "components": [{"type": "MeshFilter", "mesh": "Plane", "size": [20, 0, 20]},
                                              {"type": "MeshRenderer"}]},
            {"name": "Soldier", "position": [-0.35, 0, 0], "rotation": [0, 200, 0],
             "components": [{"type": "ModelTree", "model": "models/soldier_woodland.glb"}]},
            {"name": "Rifle", "position": [0.55, 1.1, -0.3], "rotation": [0, 90, 0],
             "components": [{"type": "ModelTree", "model": "models/assault_rifle.glb"}]}]})",
                                             "ModelTest");
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // reached on an empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
        hw.find("Ground")->getComponent<engine::MeshRenderer>()->setSharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.45f, 0.47f, 0.45f)));
        // Looked up after the load, since the scene creates the camera. The fixture only borrows
        // the pointer.
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    // The offset is added along the world's axes and is not turned with the node, so callers must
    // allow for how the object is posed.
    engine::Vector3 onScreen(const char* path, engine::Vector3 offset = {}) {
        return camera->worldToScreenPoint(hw.find(path)->transform().position() + offset);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(GlModels, GunAndSoldierMatchTheReferenceImage) {
    ASSERT_EQ(shoot("models_actual").width, kWidth);
    // A run that writes the reference is skipped and not passed, since comparing an image with its
    // own copy would prove nothing.
    if (writeReferenceIfAsked(kOutput / "models_actual.png", kReference))
        GTEST_SKIP() << "reference written to " << kReference;
    expectLikeTheReference(kOutput / "models_actual.png", kReference);
}

// What a player reads the two by: the rifle's wooden stock and dark receiver, the
// soldier's face under an olive helmet, his boots on the ground.
TEST_F(GlModels, PartsShowTheirOwnColoursWhereTheirNodesAre) {
    const Image image = shoot("models_parts");
    // Reads a single pixel, so each offset has to land well inside its part and not on an edge.
    const auto colourAt = [&](const char* path, engine::Vector3 offset) {
        const engine::Vector3 p = onScreen(path, offset);
        return image.at(p.x, p.y);
    };
    const Rgb stock = colourAt("Rifle/AssaultRifle/Stock", {-0.3f, 0.0f, 0.0f});  // the rifle faces +X here
    // The checks compare channels or set loose limits instead of exact colours, which leaves room
    // for changes in lighting.
    EXPECT_GT(stock.r, stock.b + 30) << "wood: " << stock.r << " " << stock.g << " " << stock.b;
    const Rgb receiver = colourAt("Rifle/AssaultRifle/Receiver", {0.05f, 0.035f, 0.0f});
    EXPECT_LT(receiver.r, 110) << "gunmetal: " << receiver.r << " " << receiver.g << " " << receiver.b;
    // Dark alone would also fit a deep brown; red and blue lying close together make it grey.
    EXPECT_LT(std::abs(receiver.r - receiver.b), 30);
    // Face and helmet are both measured from the Head node: 0.14 up meets the face, 0.29 up the
    // helmet above it.
    const Rgb face = colourAt("Soldier/Body/Hips/Chest/Head", {0, 0.14f, 0});
    EXPECT_GT(face.r, face.b + 20) << "skin: " << face.r << " " << face.g << " " << face.b;
    const Rgb helmet = colourAt("Soldier/Body/Hips/Chest/Head", {0, 0.29f, 0});
    EXPECT_GT(helmet.g, helmet.b) << "olive: " << helmet.r << " " << helmet.g << " " << helmet.b;
    const Rgb boot = colourAt("Soldier/Body/Hips/ThighR/ShinR", {0, -0.38f, 0});
    // The sum of three channels, so 240 means an average below 80 each.
    EXPECT_LT(boot.r + boot.g + boot.b, 240) << "boots: " << boot.r << " " << boot.g << " " << boot.b;
}

// A model's roughness reaches the screen: a smooth ball shows a highlight that a rough
// one of the same colour does not.
TEST_F(GlModels, SmoothSurfacesShowAHighlightRoughOnesDoNot) {
    hw.find("Soldier")->setActive(false);
    hw.find("Rifle")->setActive(false);
    // Every ball gets a material of its own. With one shared between them, the second setRoughness
    // would change the first ball too.
    const auto ball = [&](const char* name, float x, float roughness) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition({x, 1.2f, 0});
        o.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Sphere, {0.8f, 0.8f, 0.8f});
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.5f, 0.1f, 0.1f));
        material->setRoughness(roughness);
        o.addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    };
    ball("Rough", -0.5f, 1.0f);
    ball("Smooth", 0.6f, 0.2f);
    const Image image = shoot("models_highlight");
    // Where the highlight falls depends on sun and view, so a square of 81 by 81 pixels around the
    // projected centre is searched for its peak. Green is read because the balls' colour has only
    // 0.1 of it, so lit red paint adds little and a white highlight stands out.
    const auto brightest = [&](const char* name) {
        const engine::Vector3 c = onScreen(name);
        int best = 0;
        for (int dy = -40; dy <= 40; ++dy)
            for (int dx = -40; dx <= 40; ++dx) best = std::max(best, image.at(c.x + dx, c.y + dy).g);
        return best;
    };
    EXPECT_GT(brightest("Smooth"), brightest("Rough") + 60);
}

}  // namespace
}  // namespace render_test
