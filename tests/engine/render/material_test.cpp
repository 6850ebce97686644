// Materials: files, fallbacks and the per-renderer copies.
#include <fstream>

#include "engine/content/content_root.h"
#include "engine/core/asset.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Material;

// The content root is shared by the whole process. The fixture points it at a folder of its own
// while a test runs, so a path like "materials/smoke.material.json" finds the file that write()
// has just put there.
class Materials : public RenderFixture {
protected:
    Materials() {
        engine::setContentRoot(hw.folder() / "content");
        std::filesystem::create_directories(hw.folder() / "content" / "materials");
    }
    // Puts the root back on the source content, or tests that run later in the same process would
    // look for their files in this fixture's folder.
    ~Materials() override { engine::setContentRoot(FPS_SOURCE_CONTENT_DIR); }

    // The stream is a temporary, so it closes and flushes at the end of the statement and the file
    // is complete before Material::load reads it. The folder must already exist, because ofstream
    // does not create one.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(hw.folder() / "content" / "materials" / name) << text;
    }
};

TEST_F(Materials, FileGivesShaderColourTilingAndNamedProperties) {
    write("smoke.material.json", R"({ "shader": "transparent", "color": [0.5, 0.5, 0.5, 0.8],
        "textureScale": [4, 2], "textureOffset": [0.25, 0],
        "roughness": 0.4, "metalness": 1,
        "floats": {"_Rotation": 45}, "colors": {"_TintColor": [1, 1, 1, 0.5]} })");
    auto m = Material::load("materials/smoke.material.json");
    EXPECT_FLOAT_EQ(m->roughness(), 0.4f);
    EXPECT_FLOAT_EQ(m->metalness(), 1.0f);
    EXPECT_FLOAT_EQ(Material(engine::ShaderKind::Lit).roughness(), 1.0f) << "matte unless a file says otherwise";
    EXPECT_EQ(m->shader(), engine::ShaderKind::Transparent);
    EXPECT_TRUE(m->transparent());
    EXPECT_EQ(m->color(), Color(0.5f, 0.5f, 0.5f, 0.8f));
    // The "color" key and the "_Color" property are one value, reached in two ways.
    EXPECT_EQ(m->getColor("_Color"), m->color());
    EXPECT_EQ(m->textureScale(), engine::Vector2(4, 2));
    EXPECT_EQ(m->textureOffset(), engine::Vector2(0.25f, 0));
    EXPECT_EQ(m->getFloat("_Rotation"), 45.0f);
    EXPECT_EQ(m->getColor("_TintColor").a, 0.5f);
    EXPECT_FALSE(m->hasProperty("_Missing"));
    // The file names no texture, so the plain white one stands in, not the magenta one kept for
    // failures.
    EXPECT_EQ(m->texture(), engine::Texture::white());
}

TEST_F(Materials, MissingOrBrokenFilesLogOnceAndDrawMagenta) {
    // One unknown key is enough to refuse the whole file, even though its shader is valid.
    write("typo.material.json", R"({ "shader": "lit", "colour": [1, 0, 0] })");
    write("bad_shader.material.json", R"({ "shader": "glossy" })");
    write("shiny.material.json", R"({ "shader": "lit", "roughness": 1.5 })");
    for (const char* path : {"materials/none.material.json", "materials/typo.material.json",
                             "materials/bad_shader.material.json", "materials/shiny.material.json"}) {
        // A fresh capture for each path, open across both loads: the single warning expected below
        // shows that the second load repeats the result but not the message.
        engine::log::Capture log;
        EXPECT_EQ(Material::load(path), Material::missing()) << path;
        EXPECT_EQ(Material::load(path), Material::missing()) << path;
        EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 1u) << path;
        EXPECT_TRUE(log.contains(path)) << path;
    }
    EXPECT_EQ(Material::missing()->texture(), engine::Texture::missing());
    EXPECT_EQ(engine::Texture::missing()->pixels()[0], 255);  // magenta: full red and blue, no green
    EXPECT_EQ(engine::Texture::missing()->pixels()[1], 0);
    EXPECT_EQ(engine::Texture::missing()->pixels()[2], 255);
}

// The content check reports such a material; the game draws it magenta with one warning naming the texture.
TEST_F(Materials, MissingTextureMakesTheMaterialMagenta) {
    write("crate.material.json", R"({ "shader": "lit", "texture": "textures/no_such_crate.png" })");
    engine::log::Capture log;
    auto m = Material::load("materials/crate.material.json");
    EXPECT_EQ(m, Material::missing());
    ASSERT_EQ(log.lines(engine::log::Level::Warning).size(), 1u);
    EXPECT_TRUE(log.contains("no_such_crate.png"));
}

TEST_F(Materials, RendererCopyChangesOnlyThatRenderer) {
    engine::Camera& cam = camera("Eye", {0, 0, -10});
    auto shared = std::make_shared<Material>(engine::ShaderKind::Lit, Color::green());
    engine::MeshRenderer& a = rendererOf(mesh("A", {-1, 0, 0}, shared));
    engine::MeshRenderer& b = rendererOf(mesh("B", {1, 0, 0}, shared));
    // Both objects have the same mesh and the same material, so they go out as one draw.
    EXPECT_EQ(frame().forCamera(cam)->drawCalls, 1);

    // The first call to material() makes this renderer's copy, and the colour is set on that copy,
    // not on the shared material.
    a.material().setColor(Color::red());
    EXPECT_EQ(a.drawnMaterial().color(), Color::red());
    EXPECT_EQ(b.drawnMaterial().color(), Color::green());
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_EQ(&a.material(), &a.material());          // made once
    EXPECT_EQ(frame().forCamera(cam)->drawCalls, 2);  // the copy no longer batches with the shared one

    shared->setFloat("_Glow", 2);
    EXPECT_EQ(b.drawnMaterial().getFloat("_Glow"), 2.0f);
    // The copy was taken before "_Glow" was set on the shared material and does not follow later
    // changes; a float that was never set reads as 0.
    EXPECT_EQ(a.drawnMaterial().getFloat("_Glow"), 0.0f);

    a.setSharedMaterial(shared);  // a new shared material drops the copy
    EXPECT_EQ(a.drawnMaterial().color(), Color::green());
    EXPECT_EQ(frame().forCamera(cam)->drawCalls, 1);
}

TEST_F(Materials, RendererWithoutMaterialDrawsTheFallback) {
    engine::Object& o = hw.create("Bare");
    o.addComponent<engine::MeshFilter>();
    auto* r = o.addComponent<engine::MeshRenderer>();
    // With no material set, the getter gives the fallback, not null.
    EXPECT_EQ(r->sharedMaterial(), Material::missing());
    EXPECT_EQ(&r->drawnMaterial(), Material::missing().get());
}

}  // namespace
}  // namespace render_test
