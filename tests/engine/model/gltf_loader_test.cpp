// Model files through the asset store: a valid one loads with its nodes, meshes and
// materials; every kind of broken one loads nothing and says why in one line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/content/content_root.h"
#include "engine/log/log.h"
#include "engine/model/gltf_loader.h"
#include "engine/model/model.h"
#include "tests/engine/model/gltf_fixture.h"
#include "tests/support/headless_world.h"

namespace model_test {
namespace {

// Tests write their files into the world's own folder, and SetUp makes that the content root so
// that bare file names load. The root outlives a test, so TearDown points it back at the source
// content.
class GltfLoading : public ::testing::Test {
protected:
    void SetUp() override { engine::setContentRoot(hw.folder()); }
    void TearDown() override { engine::setContentRoot(FPS_SOURCE_CONTENT_DIR); }
    std::filesystem::path file(const std::string& name) const { return hw.folder() / name; }

    testing_support::HeadlessWorld hw;
};

// A failed ASSERT in here returns from this helper only; the calling test carries on with its next
// step.
void expectTheValidModel(const engine::Model& model) {
    ASSERT_EQ(model.nodes().size(), 3u);
    const engine::ModelNode* gun = model.node("Gun");
    const engine::ModelNode* slide = model.node("Slide");
    // Stops before the pointers are used, since the checks below dereference all three nodes.
    ASSERT_TRUE(gun && slide && model.node("Muzzle"));
    // glTF's right-handed axes arrive mirrored in X; the turn about Y reverses with them.
    EXPECT_EQ(gun->position, (engine::Vector3{-1, 2, 3}));
    EXPECT_NEAR(slide->rotation.y, -0.70710678f, 1e-6f);
    EXPECT_NEAR(slide->rotation.w, 0.70710678f, 1e-6f);
    // The parent is an index into nodes(), so it may be used like this only for a node that has
    // one.
    EXPECT_EQ(model.nodes()[slide->parent].name, "Gun");
    EXPECT_TRUE(model.node("Muzzle")->primitives.empty());

    ASSERT_EQ(gun->primitives.size(), 2u);
    const engine::Material& red = *gun->primitives[0].material;
    const engine::Material& steel = *gun->primitives[1].material;
    EXPECT_EQ(red.color(), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red.roughness(), 0.9f);
    EXPECT_FLOAT_EQ(red.metalness(), 0.0f);
    EXPECT_FLOAT_EQ(steel.roughness(), 0.3f);
    EXPECT_FLOAT_EQ(steel.metalness(), 1.0f);
    EXPECT_EQ(slide->primitives[0].material, gun->primitives[1].material) << "one glTF material, one Material";

    const engine::Mesh& quad = *gun->primitives[0].mesh;
    ASSERT_EQ(quad.triangleCount(), 2u);
    EXPECT_EQ(quad.vertices()[1].position, (engine::Vector3{-1, 0, 0}));
    // The file gives this corner the uv (1, 1); v arrives as 1 - v, hence 0.
    EXPECT_EQ(quad.vertices()[2].uv, (engine::Vector2{1, 0})) << "rows count from the bottom in the engine";
    // Mirrored, the corners keep their order and wind the engine's way: clockwise about the normal.
    const auto& v = quad.vertices();
    const auto& i = quad.indices();
    // For the first triangle the corners are (0, 0, 0), (-1, 0, 0) and (-1, 1, 0). The cross
    // product of the edges is (0, 0, -1), and against the normal (0, 0, 1) the dot product is -1.
    const engine::Vector3 turn =
        engine::Vector3::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_LT(engine::Vector3::dot(turn, v[i[0]].normal), 0);
    // Two quads on the gun and one on the slide, at two triangles each.
    EXPECT_EQ(model.triangleCount(), 6u);
}

TEST_F(GltfLoading, BinaryAndTextFilesGiveTheSameModel) {
    writeGlb(validModel(), file("valid.glb"));
    writeGltf(validModel(), file("valid.gltf"), "valid.bin");
    // Opened before the loads and checked after both, so a warning about either valid file fails
    // the test.
    engine::log::Capture log;
    for (const char* path : {"valid.glb", "valid.gltf"}) {
        SCOPED_TRACE(path);
        const auto model = engine::Model::load(path);
        ASSERT_TRUE(model);
        expectTheValidModel(*model);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GltfLoading, TheWholeModelAndEachNodeAsOneMesh) {
    writeGlb(validModel(), file("valid.glb"));
    const auto model = engine::Model::load("valid.glb");
    ASSERT_TRUE(model);
    // An empty node name asks for the whole model, with each node's transform applied.
    const auto whole = model->meshOf("");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->triangleCount(), 6u);
    // The slide's quad, turned and lifted inside the gun, puts the whole model's top at 2 + 0.5 + 1.
    EXPECT_NEAR(whole->bounds().max().y, 3.5f, 1e-5f);
    // A named node gives its own two quads without its children; with the slide included it would
    // be 6.
    EXPECT_EQ(model->meshOf("Gun")->triangleCount(), 4u);
    EXPECT_EQ(model->meshOf("Slide"), model->meshOf("Slide")) << "filters of one node share one mesh";
    // A node without geometry and a name the model lacks both give null, so the result alone does
    // not tell them apart.
    EXPECT_EQ(model->meshOf("Muzzle"), nullptr);
    EXPECT_EQ(model->meshOf("Nothing"), nullptr);
}

// One row of the table below. The name becomes both the file's name and the test's, so it must be
// unique and hold only letters, digits and underscores.
struct Broken {
    const char* name;
    std::function<void(GltfFile&)> damage;
    const char* reason;  // part of the one line logged
};

class BrokenFile : public GltfLoading, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenFile, LoadsNothingAndLogsOneLineNamingTheFile) {
    const Broken& c = GetParam();
    const std::string name = std::string(c.name) + ".glb";
    GltfFile f = validModel();
    // Each case damages a fresh copy of the valid model, so the expected reason comes from that
    // one change.
    c.damage(f);
    writeGlb(f, file(name));
    engine::log::Capture log;
    EXPECT_EQ(engine::Model::load(name), nullptr);
    // Fatal, because the lines below read the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
}

// The indices start at byte 128, after 48 + 48 + 32 bytes of vertex data, and take two bytes each:
// slot 4 is bytes 136 and 137. The slot must stay below 6.
void setIndex(GltfFile& f, std::size_t slot, std::uint16_t value) {
    std::memcpy(&f.bin[128 + 2 * slot], &value, sizeof value);
}

// Each row breaks one rule by numbers that can be checked against validModel. The uvs moved by 24
// would end at 24 + 4 * 8 = 56 in a view of 32 bytes, and a view of 4000 bytes from 128 overruns a
// buffer of 140. In the cycle, gun and slide have exactly one parent each, so counting parents
// alone would not find it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenFile,
    ::testing::Values(
        Broken{"index_out_of_range", [](GltfFile& f) { setIndex(f, 4, 9); }, "index 9 is out of range (4 vertices)"},
        Broken{"absurd_count", [](GltfFile& f) { f.doc["accessors"][0]["count"] = 1000000000; }, "absurd count"},
        Broken{"past_its_view", [](GltfFile& f) { f.doc["accessors"][2]["byteOffset"] = 24; },
               "reads past its buffer view"},
        Broken{"view_past_buffer", [](GltfFile& f) { f.doc["bufferViews"][3]["byteLength"] = 4000; },
               "runs past its buffer"},
        Broken{"missing_view", [](GltfFile& f) { f.doc["accessors"][1]["bufferView"] = 7; }, "missing buffer view"},
        Broken{"wrong_type", [](GltfFile& f) { f.doc["accessors"][2]["type"] = "VEC3"; }, "wrong element type"},
        Broken{"missing_child",
               [](GltfFile& f) {
                   // The nodes are 0 to 2. The slide stays listed, so 9 is the only wrong entry.
                   f.doc["nodes"][0]["children"] = {1, 9};
               },
               "missing child 9"},
        Broken{"two_parents", [](GltfFile& f) { f.doc["nodes"][1]["children"] = {2}; }, "more than one parent"},
        Broken{"cycle", [](GltfFile& f) { f.doc["nodes"][1]["children"] = {0}; }, "cycle"},
        Broken{"lines", [](GltfFile& f) { f.doc["meshes"][1]["primitives"][0]["mode"] = 1; }, "not a triangle list"},
        Broken{"missing_material", [](GltfFile& f) { f.doc["meshes"][0]["primitives"][1]["material"] = 5; },
               "material 5 does not exist"},
        Broken{"missing_texture",
               [](GltfFile& f) {
                   // The valid document has no textures at all, so even index 0 points at nothing.
                   f.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
               },
               "texture 0 does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage below the document: the parser itself refuses, and the line still names the file.
TEST_F(GltfLoading, FilesTheParserRefusesLogOneLineEach) {
    writeGlb(validModel(), file("whole.glb"));
    std::ifstream in(file("whole.glb"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(file("truncated.glb"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(file("not_gltf.glb"), std::ios::binary) << "this is no model";
    // Written whole and then robbed of its buffer, so the document itself is in order and only the
    // file beside it is gone.
    writeGltf(validModel(), file("lost_buffer.gltf"), "lost_buffer.bin");
    std::filesystem::remove(file("lost_buffer.bin"));
    for (const char* name : {"truncated.glb", "not_gltf.glb", "lost_buffer.gltf", "absent.glb"}) {
        SCOPED_TRACE(name);
        // A new capture for each file, so the count of one line is per file and not a running
        // total.
        engine::log::Capture log;
        EXPECT_EQ(engine::Model::load(name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

// A download cut short at any byte, or a buffer scribbled over, is refused or read
// within its bounds (the sanitizer build watches every read).
TEST_F(GltfLoading, NoCutOrScribbleReadsOutOfBounds) {
    writeGlb(validModel(), file("whole.glb"));
    std::ifstream in(file("whole.glb"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // Stops one byte short of the full length, because the complete file is valid and would load.
    // Length 0 covers the empty file.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::ofstream(file("cut.glb"), std::ios::binary | std::ios::trunc) << bytes.substr(0, length);
        // Calls the loader directly with a full path, since the same file name is rewritten on
        // every pass.
        EXPECT_EQ(engine::loadGltfModel(file("cut.glb"), error), nullptr) << "cut at " << length;
    }
    // The buffer is the tail of the file only because its 140 bytes need no padding. A buffer
    // whose length is not a multiple of 4 would shift this start.
    const std::size_t binStart = bytes.size() - validModel().bin.size();
    for (std::size_t at = binStart; at < bytes.size(); ++at) {
        std::string scribbled = bytes;
        scribbled[at] = static_cast<char>(0xff);
        std::ofstream(file("scribbled.glb"), std::ios::binary | std::ios::trunc) << scribbled;
        // Both outcomes are allowed. 0xff in either byte of an index makes it at least 255, far
        // beyond the 4 vertices, so such a file should be refused; in a float it only changes a
        // value, and a model that loads must still have its 6 triangles.
        if (const auto model = engine::loadGltfModel(file("scribbled.glb"), error)) {
            EXPECT_EQ(model->triangleCount(), 6u) << "a scribble in the values keeps every triangle";
        }
    }
}

}  // namespace
}  // namespace model_test
