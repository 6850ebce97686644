// A model's nodes as scene objects: names, transforms, parts and materials, from
// code and from content; and a model node as the mesh of a MeshFilter.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/animation.h"
#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/model/model_spawn.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/engine/model/gltf_fixture.h"
#include "tests/support/headless_world.h"

namespace model_test {
namespace {

// Puts the valid model into the world's folder as gun.glb and makes that folder the content root,
// so both code and scene JSON can name the file directly. TearDown gives the root back, since it
// is not tied to this fixture.
class ModelNodes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setContentRoot(hw.folder());
        writeGlb(validModel(), hw.folder() / "gun.glb");
        // Loading returns its list of errors, so an empty list means success.
        ASSERT_TRUE(hw.loadSceneJson(R"({"objects": []})").empty());
    }
    void TearDown() override { engine::setContentRoot(FPS_SOURCE_CONTENT_DIR); }

    testing_support::HeadlessWorld hw;
    // Declared after hw because it is built from hw's world: members are constructed in this order
    // and destroyed in reverse, so the world outlives the renderer.
    engine::Renderer renderer{hw.world(), engine::RenderBackend::Null};  // as a headless game runs
};

TEST_F(ModelNodes, SpawnedTreeKeepsNamesTransformsPartsAndMaterials) {
    const auto model = engine::Model::load("gun.glb");
    ASSERT_TRUE(model);
    engine::Object& holder = hw.create("Holder");
    // Set before the spawn, because the parts are expected to take this layer from their holder.
    holder.setLayer(13);
    const auto roots = engine::spawnModelNodes(*model, holder.transform());
    // Only the gun is a root; slide and muzzle hang below it.
    ASSERT_EQ(roots.size(), 1u);
    hw.step();

    engine::Object* gun = hw.find("Holder/Gun");
    engine::Object* slide = hw.find("Holder/Gun/Slide");
    engine::Object* muzzle = hw.find("Holder/Gun/Muzzle");
    ASSERT_TRUE(gun && slide && muzzle);
    EXPECT_EQ(gun, roots.front());
    EXPECT_EQ(slide->layer(), 13) << "parts join their holder's layer";
    EXPECT_EQ(gun->transform().localPosition(), (engine::Vector3{-1, 2, 3}));
    // Half a metre up the gun, turned a quarter: the slide's +Z now points along the engine's -X.
    const engine::Vector3 forward = slide->transform().forward();
    // In the file the quarter turn about Y takes +Z to +X, and mirroring X makes that -X. The
    // holder and the gun are not turned, so the world direction shows the slide's own rotation.
    EXPECT_NEAR(forward.x, -1, 1e-5f);
    EXPECT_NEAR((slide->transform().position() - gun->transform().position()).y, 0.5f, 1e-5f);

    // The gun's first material is drawn on its object, the second on a child of its own.
    ASSERT_TRUE(gun->getComponent<engine::MeshRenderer>());
    EXPECT_FLOAT_EQ(gun->getComponent<engine::MeshRenderer>()->drawnMaterial().roughness(), 0.9f);
    // The child is named after its node with the primitive's index behind the #, so the second
    // primitive is Gun#1.
    engine::Object* second = hw.find("Holder/Gun/Gun#1");
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->getComponent<engine::MeshRenderer>()->drawnMaterial().metalness(), 1.0f);
    // Compares pointers: the filter shows the model's own mesh and not a copy of it.
    EXPECT_EQ(gun->getComponent<engine::MeshFilter>()->mesh(), model->node("Gun")->primitives[0].mesh);
    EXPECT_EQ(muzzle->getComponent<engine::MeshRenderer>(), nullptr) << "a socket draws nothing";
    EXPECT_EQ(muzzle->transform().childCount(), 0u);
}

TEST_F(ModelNodes, ContentSpawnsATreeAndShowsANodeAsAMesh) {
    // Captures from before the load to the end of the test, so the single warning expected below
    // is counted over everything in between.
    engine::log::Capture log;
    // The last object names a primitive as well as a model, which gives the filter something to
    // show when the node is not found.
    const auto errors = hw.loadSceneJson(R"({"objects": [
        {"name": "Weapon", "components": [{"type": "ModelTree", "model": "gun.glb"}]},
        {"name": "Slide only", "components": [
            {"type": "MeshFilter", "model": "gun.glb", "node": "Slide"},
            {"type": "MeshRenderer"}]},
        {"name": "Whole", "components": [{"type": "MeshFilter", "model": "gun.glb"}]},
        {"name": "Wrong node", "components": [
            {"type": "MeshFilter", "mesh": "Sphere", "model": "gun.glb", "node": "Bolt"}]}]})",
                                         "Content");
    ASSERT_TRUE(errors.empty()) << errors.front();
    hw.step();
    ASSERT_TRUE(hw.find("Weapon/Gun/Slide"));
    EXPECT_TRUE(hw.find("Weapon/Gun/Muzzle"));
    EXPECT_EQ(hw.find("Slide only")->getComponent<engine::MeshFilter>()->mesh()->triangleCount(), 2u);
    EXPECT_FLOAT_EQ(hw.find("Slide only")->getComponent<engine::MeshRenderer>()->drawnMaterial().roughness(), 0.3f)
        << "no material named: the file's own";
    const auto* whole = hw.find("Whole")->getComponent<engine::MeshFilter>();
    EXPECT_EQ(whole->mesh()->triangleCount(), 6u);
    EXPECT_EQ(&whole->drawnMesh(), whole->mesh().get()) << "drawn as the model, not as a stretched primitive";
    EXPECT_EQ(whole->drawnScale(), engine::Vector3::one());
    // A node the model lacks shows the filter's primitive and is reported once.
    const auto* wrong = hw.find("Wrong node")->getComponent<engine::MeshFilter>();
    // The sphere is recognised by its triangle count, compared with one built here so that no
    // number is written down.
    EXPECT_EQ(wrong->mesh()->triangleCount(),
              engine::buildPrimitive(engine::Primitive::Sphere, {1, 1, 1})->triangleCount());
    // Asks a second time on purpose: a report made on every call would leave two warnings and fail
    // the count below.
    wrong->mesh();
    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 1u);
    EXPECT_TRUE(log.contains("has no mesh at node 'Bolt'"));
}

// The clips we already have move a model's parts by their child paths: a slide's recoil.
TEST_F(ModelNodes, AClipMovesAPartByItsPath) {
    // The path starts below the object that carries the Animation, so it is Gun/Slide and not
    // Weapon/Gun/Slide. The first key equals the slide's resting position, so only z changes over
    // the clip.
    std::ofstream(hw.folder() / "recoil.clip.json") << R"({"wrapMode": "clampForever", "curves": [
        {"path": "Gun/Slide", "property": "position", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0.5, 0]}, {"time": 1, "value": [0, 0.5, -0.1]}]}]})";
    const auto errors = hw.loadSceneJson(R"({"objects": [{"name": "Weapon", "components": [
        {"type": "ModelTree", "model": "gun.glb"}, {"type": "Animation", "clip": "recoil.clip.json"}]}]})",
                                         "Recoil");
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(hw.find("Weapon")->getComponent<engine::Animation>());
    hw.advance(0.5);
    // Halfway through a linear move from 0 to -0.1 in one second gives -0.05. At that speed the
    // tolerance of 0.004 is 0.04 seconds of play, which allows for time advancing in frames.
    EXPECT_NEAR(hw.find("Weapon/Gun/Slide")->transform().localPosition().z, -0.05f, 0.004f);
    // The clip has no curve for the gun, so it must keep the position it was spawned with.
    EXPECT_EQ(hw.find("Weapon/Gun")->transform().localPosition(), (engine::Vector3{-1, 2, 3}))
        << "only the slide moves";
}

TEST_F(ModelNodes, ContentNamingABrokenModelIsAContentError) {
    GltfFile broken = validModel();
    // The file is still well-formed JSON in a proper container; only the claimed number of
    // positions is impossible, so the refusal comes from checking the contents.
    broken.doc["accessors"][0]["count"] = 1000000000;
    writeGlb(broken, hw.folder() / "broken.glb");
    const auto errors = hw.loadSceneJson(
        R"({"objects": [{"name": "W", "components": [{"type": "ModelTree", "model": "broken.glb"}]}]})", "Broken");
    // One bad component gives one error, and it carries both the file's name and the loader's
    // reason, so whoever wrote the scene learns which model to mend and why.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.glb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("absurd count"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace model_test
