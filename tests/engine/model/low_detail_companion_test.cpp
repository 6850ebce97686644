// A model with a low-detail companion beside it: a node shows the companion's mesh where
// its measured deviation cannot be seen and its own nearer; a companion the game cannot
// use is reported once and the model is drawn as it would be alone.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "engine/content/content_root.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/model/gltf_fixture.h"
#include "tests/support/headless_world.h"

namespace model_test {
namespace {

constexpr float kShift = 0.05f;

// The valid model built for distance: every corner moved kShift forward, the gun's two quads
// one (so it strays kShift), the slide's quad half of it (its lost corner 0.71 from the rest).
GltfFile companion() {
    GltfFile f = validModel();
    for (std::size_t corner = 0; corner < 4; ++corner) std::memcpy(&f.bin[corner * 12 + 8], &kShift, sizeof kShift);
    f.doc["accessors"][0]["min"] = {0, 0, kShift};
    f.doc["accessors"][0]["max"] = {1, 1, kShift};
    f.doc["meshes"][0]["primitives"].erase(1);
    f.doc["accessors"].push_back({{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}});
    f.doc["meshes"][1]["primitives"][0]["indices"] = 4;
    return f;
}

class LowDetailCompanion : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setContentRoot(hw.folder());
        writeGlb(validModel(), hw.folder() / "gun.glb");
    }
    void TearDown() override { engine::setContentRoot(FPS_SOURCE_CONTENT_DIR); }

    testing_support::HeadlessWorld hw;
};

// Both ways content shows a node: a MeshFilter naming it, and a ModelTree spawning the model.
TEST_F(LowDetailCompanion, ANodeShowsTheCompanionWhereItsDeviationAllows) {
    writeGlb(companion(), hw.folder() / "gun.lod1.glb");
    engine::log::Capture log;
    const auto errors = hw.loadSceneJson(R"({"objects": [
        {"name": "Gun", "components": [{"type": "MeshFilter", "model": "gun.glb", "node": "Gun"}]},
        {"name": "Weapon", "components": [{"type": "ModelTree", "model": "gun.glb"}]},
        {"name": "Whole", "components": [{"type": "MeshFilter", "model": "gun.glb"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(log.lines().empty());

    const engine::Mesh& gun = hw.find("Gun")->getComponent<engine::MeshFilter>()->drawnMesh();
    ASSERT_EQ(gun.triangleCount(), 4u);
    EXPECT_EQ(&gun.withinError(0.9f * kShift), &gun);
    const engine::Mesh& far = gun.withinError(1.1f * kShift);
    ASSERT_EQ(far.triangleCount(), 2u);
    for (const engine::Vertex& v : far.vertices()) EXPECT_FLOAT_EQ(v.position.z, kShift) << "the companion's own";

    ASSERT_TRUE(hw.find("Weapon/Gun/Slide"));
    const engine::Mesh& slide = hw.find("Weapon/Gun/Slide")->getComponent<engine::MeshFilter>()->drawnMesh();
    ASSERT_EQ(slide.triangleCount(), 2u);
    EXPECT_EQ(&slide.withinError(0.6f), &slide);
    EXPECT_EQ(slide.withinError(0.8f).triangleCount(), 1u);

    // The whole model (a soldier's gun shown as one) strays as far as its worst node.
    const engine::Mesh& whole = hw.find("Whole")->getComponent<engine::MeshFilter>()->drawnMesh();
    ASSERT_EQ(whole.triangleCount(), 6u);
    EXPECT_EQ(&whole.withinError(0.6f), &whole);
    EXPECT_EQ(whole.withinError(0.8f).triangleCount(), 3u);
}

struct Unusable {
    const char* model;  // the file's stem: each case its own asset
    std::function<void(const std::filesystem::path& companion)> write;
    const char* reason;  // part of the one line logged
};

TEST_F(LowDetailCompanion, OneThatCannotBeUsedIsReportedOnceAndTheModelDrawsAlone) {
    const Unusable cases[] = {
        {"garbled", [](const auto& at) { std::ofstream(at) << "this is no model"; }, "garbled.lod1.glb:"},
        {"lacking",
         [](const auto& at) {
             GltfFile f = companion();
             f.doc["nodes"][1]["name"] = "Bolt";
             writeGlb(f, at);
         },
         "lacking.lod1.glb: no geometry at node 'Slide'"},
        {"folder", [](const auto& at) { std::filesystem::create_directory(at); }, "folder.lod1.glb is a folder"},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.model);
        const std::string name = std::string(c.model) + ".glb";
        writeGlb(validModel(), hw.folder() / name);
        c.write(hw.folder() / (std::string(c.model) + ".lod1.glb"));
        engine::log::Capture log;
        const auto model = engine::Model::load(name);
        ASSERT_TRUE(model);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("'" + name + "'"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        // Every node as it is in the file, at any distance: not even the gun's companion is taken.
        EXPECT_EQ(model->triangleCount(), 6u);
        const auto gun = model->meshOf("Gun");
        EXPECT_EQ(&gun->withinError(100), gun.get());
    }
}

}  // namespace
}  // namespace model_test
