// Level geometry combined when its scene has loaded: fewer calls, the same
// renderers drawn, and code that moves or switches off a combined object still works.
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/static_batches.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Vector3;

// Turns its object a little every frame, like a fan or a radar dish.
class Spinner : public engine::Component {
public:
    void onUpdate() override { transform().rotate({0, 1, 0}); }
};

class StaticLevel : public RenderFixture {
protected:
    // A wall of `count` boxes along x at depth z, in `material`, inside one region of the level.
    std::vector<engine::Object*> wall(int count, float z, std::shared_ptr<engine::Material> material = {}) {
        std::vector<engine::Object*> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(&mesh("Brick", {static_cast<float>(i) + 1, 0, z}, material));
        return boxes;
    }
    void loaded() { hw.world().sceneLoaded(*hw.world().activeScene()); }
    int drawCalls(const engine::Camera& cam) { return frame().forCamera(cam)->drawCalls; }

    std::shared_ptr<engine::Material> red =
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(1, 0, 0));
};

TEST_F(StaticLevel, OneCallPerSurfaceAndRegionDrawingEveryRenderer) {
    engine::Camera& cam = camera("Eye", {0, 0, -20});
    const auto plain = wall(12, 0);
    const auto reds = wall(8, 3, red);
    // The same surface with its texture laid twice as fine joins the grey wall.
    auto tiled = std::make_shared<engine::Material>(*grey);
    tiled->setTextureScale({2, 2});
    const auto tiledGrey = wall(4, 6, tiled);
    light("Sun", engine::LightType::Directional).transform().setEulerAngles({50, 30, 0});
    // Capsules of different lengths are different meshes: as separate renderers, parts of one
    // call, with one each for the red and the finer grey boxes.
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i]->getComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Capsule,
                                                                   {1, 1.5f + static_cast<float>(i) * 0.1f, 1});
    const int separate = drawCalls(cam);
    std::int64_t full = 0;  // distant ones may be drawn simpler, combined or not
    for (const auto* set : {&plain, &reds, &tiledGrey})
        for (engine::Object* o : *set)
            full += static_cast<std::int64_t>(o->getComponent<engine::MeshFilter>()->mesh()->triangleCount());
    loaded();
    const engine::RenderStats& s = frame();
    EXPECT_EQ(separate, 3);
    EXPECT_EQ(s.forCamera(cam)->drawCalls, 2);
    EXPECT_EQ(s.shadowDrawCalls, 1);  // every caster of the region, whatever its material
    EXPECT_LE(s.triangles, full);
    for (const auto* set : {&plain, &reds, &tiledGrey})
        for (engine::Object* o : *set) EXPECT_TRUE(s.drew(cam, rendererOf(*o))) << o->name();
}

TEST_F(StaticLevel, CodeThatSwitchesOffMovesOrRetintsACombinedObjectStillGetsItsWay) {
    engine::Camera& cam = camera("Eye", {0, 0, -20});
    const auto bricks = wall(10, 0);
    loaded();
    ASSERT_EQ(drawCalls(cam), 1);

    bricks[2]->setActive(false);  // a crate broken
    EXPECT_FALSE(frame().drew(cam, rendererOf(*bricks[2])));
    EXPECT_EQ(renderer.stats().forCamera(cam)->triangles, 9 * 12);
    EXPECT_TRUE(renderer.stats().drew(cam, rendererOf(*bricks[3])));

    bricks[4]->transform().setPosition({0, 0, -40});  // a door swung out of view
    EXPECT_FALSE(frame().drew(cam, rendererOf(*bricks[4])));
    bricks[4]->transform().setPosition({0, 2, 0});  // and back, somewhere else
    EXPECT_TRUE(frame().drew(cam, rendererOf(*bricks[4])));

    rendererOf(*bricks[5]).material().setColor(engine::Color(1, 0, 0));  // its own copy, as a hit flash makes
    EXPECT_TRUE(frame().drew(cam, rendererOf(*bricks[5])));
    EXPECT_EQ(renderer.stats().forCamera(cam)->drawCalls, 3);  // the rest, the moved one, the retinted one

    bricks[2]->setActive(true);
    EXPECT_TRUE(frame().drew(cam, rendererOf(*bricks[2])));
    hw.world().destroy(*bricks[6]);
    hw.step();
    EXPECT_EQ(frame().forCamera(cam)->triangles, 9 * 12);
}

TEST_F(StaticLevel, RegionsOutOfViewAreSkippedAndObjectsThatActStaySeparate) {
    engine::Camera& cam = camera("Eye", {0, 0, -20});
    const auto near = wall(6, 0);
    const auto behind = wall(6, -100);
    engine::Object& fan = hw.create("Fan");
    fan.addComponent<Spinner>();
    engine::Object& blade = mesh("Blade", {0, 3, 0});
    blade.transform().setParent(&fan.transform());
    loaded();
    const engine::RenderStats& s = frame();
    EXPECT_EQ(s.forCamera(cam)->drawCalls, 2);  // the near wall, the blade
    EXPECT_EQ(s.forCamera(cam)->triangles, 7 * 12);
    EXPECT_FALSE(s.drew(cam, rendererOf(*behind[0])));
    EXPECT_TRUE(s.drew(cam, rendererOf(blade)));
}

// A muzzle flash by a combined wall is among the lights of the wall's chunk; out of its reach, not.
TEST_F(StaticLevel, ALightReachingACombinedWallLightsItsChunk) {
    camera("Eye", {0, 0, -20});
    const engine::Light& sun = light("Sun", engine::LightType::Directional);
    wall(10, 0);
    engine::render_detail::StaticBatches statics;
    statics.combine(*hw.world().activeScene());
    engine::Light& flash = light("Muzzle Flash", engine::LightType::Point, {9, 0, -1.5f});
    flash.setRange(2);
    auto lightsOfTheWall = [&] {
        engine::render_detail::FramePlan plan;
        engine::render_detail::planFrame(plan, 160, 90, true, statics);
        EXPECT_EQ(plan.cameras.at(0).opaque.size(), 1u) << "the wall is one chunk";
        return plan.cameras.at(0).opaque.at(0).lights.at(0);
    };
    engine::render_detail::LightSet lit = lightsOfTheWall();
    ASSERT_EQ(lit.count, 2);
    EXPECT_EQ(lit.lights[0], &sun);
    EXPECT_EQ(lit.lights[1], &flash);  // by the last brick, a long way from the wall's middle
    flash.transform().setPosition({9, 0, -3});
    EXPECT_EQ(lightsOfTheWall().count, 1);
}

TEST_F(StaticLevel, UnloadingTheSceneTakesItsChunksAlong) {
    engine::Camera& cam = camera("Eye", {0, 0, -20});
    engine::Scene& level = hw.world().createScene("Level");
    hw.world().setActiveScene(level);
    wall(8, 0);
    loaded();
    EXPECT_EQ(frame().forCamera(cam)->triangles, 8 * 12);
    hw.world().unloadScene(level);
    EXPECT_EQ(frame().forCamera(cam)->triangles, 0);
}

}  // namespace
}  // namespace render_test
