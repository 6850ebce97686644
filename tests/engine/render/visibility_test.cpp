// What each camera draws: layers, the view, camera order, disabled parts.
#include <algorithm>
#include <set>

#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/static_batches.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Vector3;

// One row of the mask table. Bit n of cullingMask stands for layer n, and drawn says whether a
// camera with that mask should show an object on that layer.
struct MaskCase {
    int layer;
    int cullingMask;
    bool drawn;
};

TEST_F(RenderFixture, CullingMaskDecidesWhichLayersACameraDraws) {
    // Layer 31 sits on the sign bit, the easiest one to get wrong: -1 has all 32 bits set and lets
    // it through, while 0x7fffffff clears just that bit and must hide it. The mask (1 << 8) | 1 is
    // 257, so layer 8 passes through its own bit although bit 0 is set too.
    const MaskCase cases[] = {
        {0, -1, true},  {0, 1 << 0, true},       {8, 1 << 0, false}, {8, (1 << 8) | 1, true},
        {31, -1, true}, {31, 0x7fffffff, false}, {5, 0, false},
    };
    engine::Camera& cam = camera("Eye", {0, 0, -5});
    engine::Object& box = mesh("Box", {0, 0, 0});
    // Box and camera stay where they are, in view of each other, so a wrong answer can come only
    // from the layer test.
    for (const MaskCase& c : cases) {
        box.setLayer(c.layer);
        cam.setCullingMask(c.cullingMask);
        EXPECT_EQ(frame().drew(cam, rendererOf(box)), c.drawn) << "layer " << c.layer << " mask " << c.cullingMask;
    }
}

TEST_F(RenderFixture, OnlyWhatIsInsideTheViewIsDrawn) {
    engine::Camera& cam = camera("Eye", {0, 0, 0});
    // The camera stands at the origin, so depth equals z and the far plane lies at z = 50.
    cam.setFarClipPlane(50);
    engine::Object& ahead = mesh("Ahead", {0, 0, 10});
    engine::Object& behind = mesh("Behind", {0, 0, -10});
    engine::Object& wide = mesh("Far Left", {-30, 0, 10});  // 72 degrees off axis; the view reaches 46 either side
    engine::Object& beyond = mesh("Beyond Far", {0, 0, 60});
    // The centre is 0.2 past the plane but the near face is before it, so culling by the centre
    // alone would lose this box.
    engine::Object& edge = mesh("Edge", {0, 0, 50.2f});  // straddles the far plane
    const engine::RenderStats& s = frame();
    EXPECT_TRUE(s.drew(cam, rendererOf(ahead)));
    EXPECT_FALSE(s.drew(cam, rendererOf(behind)));
    EXPECT_FALSE(s.drew(cam, rendererOf(wide)));
    EXPECT_FALSE(s.drew(cam, rendererOf(beyond)));
    EXPECT_TRUE(s.drew(cam, rendererOf(edge)));
    // The triangle count backs up the lists above: a third box sent to the GPU without being
    // reported would make it 36.
    EXPECT_EQ(s.forCamera(cam)->triangles, 24);  // two boxes of 12
}

TEST_F(RenderFixture, CamerasDrawByDepthAndTheWeaponCameraKeepsItsOwnLayer) {
    constexpr int kWeaponLayer = 9;
    // Created out of depth order on purpose: the weapon camera (1) comes before the world camera
    // (-1), so drawing in creation order would fail the checks below.
    engine::Camera& weapon = camera("Weapon Camera", {0, 0, -3}, 1);
    weapon.setClearFlags(engine::CameraClear::DepthOnly);
    weapon.setCullingMask(1 << kWeaponLayer);
    engine::Camera& world = camera("World Camera", {0, 0, -3}, -1);
    // The exact complement of the weapon camera's mask, so between these two cameras an object is
    // drawn by one and never by both.
    world.setCullingMask(~(1 << kWeaponLayer));
    engine::Camera& overlay = camera("Overlay", {0, 0, -3}, 5);
    engine::Object& gun = mesh("Gun", {0.3f, -0.2f, -2});
    gun.setLayer(kWeaponLayer);
    engine::Object& wall = mesh("Wall", {0, 0, 4});

    const engine::RenderStats& s = frame();
    ASSERT_EQ(s.cameras.size(), 3u);
    EXPECT_EQ(s.cameras[0].camera, &world);
    EXPECT_EQ(s.cameras[1].camera, &weapon);
    EXPECT_EQ(s.cameras[2].camera, &overlay);
    EXPECT_TRUE(s.drew(world, rendererOf(wall)));
    EXPECT_FALSE(s.drew(world, rendererOf(gun)));
    EXPECT_TRUE(s.drew(weapon, rendererOf(gun)));
    EXPECT_FALSE(s.drew(weapon, rendererOf(wall)));

    // Depth 10 now passes the overlay's 5. The order has to follow the current depths on the next
    // frame, not those the cameras were created with.
    world.setDepth(10);
    EXPECT_EQ(frame().cameras.back().camera, &world);
}

TEST_F(RenderFixture, DisabledRenderersCamerasAndLightsTakeNoPart) {
    engine::Camera& cam = camera("Eye", {0, 0, -5});
    engine::Object& box = mesh("Box", {0, 0, 0});
    engine::Light& sun = light("Sun", engine::LightType::Directional);
    EXPECT_TRUE(frame().drew(cam, rendererOf(box)));
    // The baseline for the zeros below: without a frame in which the sun does count, they would
    // prove nothing.
    EXPECT_EQ(renderer.stats().maxLightsPerObject, 1);

    // A component's enabled flag and its object's active flag are separate switches. Each is
    // restored before the other is thrown, so each has to hide the box on its own.
    rendererOf(box).setEnabled(false);
    EXPECT_FALSE(frame().drew(cam, rendererOf(box)));
    rendererOf(box).setEnabled(true);
    box.setActive(false);
    EXPECT_FALSE(frame().drew(cam, rendererOf(box)));
    // The box has to be visible again before the light checks, or a count of 0 could simply mean
    // there was nothing to light.
    box.setActive(true);

    sun.setEnabled(false);
    EXPECT_EQ(frame().maxLightsPerObject, 0);
    sun.setEnabled(true);
    sun.object().setActive(false);
    EXPECT_EQ(frame().maxLightsPerObject, 0);

    // A disabled camera has no entry at all in the stats, rather than an entry with nothing drawn.
    cam.setEnabled(false);
    EXPECT_TRUE(frame().cameras.empty());
    EXPECT_EQ(renderer.stats().drawCalls, 0);
}

TEST_F(RenderFixture, MainCameraIsTheEnabledOneTaggedSo) {
    // Enabled but untagged: main() must answer null rather than fall back to whichever camera
    // exists.
    camera("Other", {});
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera& tagged = camera("Tagged", {});
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), &tagged);
    // "Other" is still enabled here, so null shows that there is no fallback in this case either.
    // Callers have to expect null from main().
    tagged.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(RenderFixture, SameMeshAndMaterialShareOneInstancedDrawUnlessInstancingIsOff) {
    engine::Camera& cam = camera("Eye", {0, 5, -30});
    light("Sun", engine::LightType::Directional);
    auto red = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color::red());
    // Eight columns and five rows: i % 8 gives x from -8 to 6, and the integer division i / 8
    // gives z from 0 to 8.
    for (int i = 0; i < 40; ++i) mesh("Crate", {static_cast<float>(i % 8) * 2 - 8, 0, static_cast<float>(i / 8) * 2});
    for (int i = 0; i < 10; ++i) mesh("Red", {static_cast<float>(i) * 2 - 10, 3, 0}, red);
    mesh("Ball", {0, 6, 0}, red, engine::Primitive::Sphere);

    // Copied, not referenced, because these numbers are compared with those of a second frame
    // further down.
    const engine::CameraDrawStats instanced = *frame().forCamera(cam);
    // The list holds renderers, not calls: 40 crates, 10 red boxes and the ball make 51, however
    // they were batched.
    EXPECT_EQ(instanced.drawn.size(), 51u);
    EXPECT_EQ(instanced.drawCalls, 3);  // grey boxes, red boxes, the ball (too few copies to go with them)
    EXPECT_EQ(instanced.instancedBatches, 2);

    renderer.setInstancing(false);
    const engine::CameraDrawStats naive = *frame().forCamera(cam);
    EXPECT_EQ(naive.drawCalls, 51);
    EXPECT_EQ(naive.instancedBatches, 0);
    // Instancing may change how the copies are submitted, but not what is drawn.
    EXPECT_EQ(naive.triangles, instanced.triangles);
}

// A soldier's parts: boxes, balls and rods of many sizes, each shape one mesh stretched.
TEST_F(RenderFixture, PartsOfEverySizeAreStretchedCopiesOfOneMeshPerShape) {
    engine::Camera& cam = camera("Eye", {0, 0, -30});
    struct Part {
        engine::Primitive shape;
        Vector3 size;
    };
    // Nine parts, so ten soldiers make 90 objects. The two capsules differ in proportion and count
    // as two shapes, while boxes, balls and rods each stretch one mesh.
    const Part parts[] = {
        {engine::Primitive::Box, {0.3f, 0.6f, 0.2f}},      {engine::Primitive::Box, {0.1f, 0.1f, 0.4f}},
        {engine::Primitive::Box, {2, 1, 1}},               {engine::Primitive::Sphere, {0.25f, 0.25f, 0.25f}},
        {engine::Primitive::Sphere, {1, 1, 1}},            {engine::Primitive::Cylinder, {0.1f, 0.5f, 0.1f}},
        {engine::Primitive::Cylinder, {0.3f, 2, 0.3f}},    {engine::Primitive::Capsule, {0.2f, 0.8f, 0.2f}},
        {engine::Primitive::Capsule, {0.2f, 0.6f, 0.2f}},
    };
    // The sum at full detail, used as an upper bound, since copies drawn at a simpler level need
    // fewer triangles.
    std::int64_t triangles = 0;
    // Each shape's mesh and its simpler levels (far and small copies take those).
    std::set<const engine::Mesh*> shapeMeshes;
    for (int soldier = 0; soldier < 10; ++soldier)
        for (const Part& p : parts) {
            engine::Object& o = mesh("Part", {static_cast<float>(soldier) * 2 - 10, 0, 0});
            o.getComponent<engine::MeshFilter>()->setPrimitive(p.shape, p.size);
            const engine::Mesh& shape = o.getComponent<engine::MeshFilter>()->drawnMesh();
            triangles += static_cast<std::int64_t>(shape.triangleCount());
            // Finds the levels by asking for ever larger errors: steps of 5 percent from 1e-4 to
            // 1e3 are about 330 queries, and the set drops the repeats.
            for (float tolerance = 1e-4f; tolerance < 1e3f; tolerance *= 1.05f) shapeMeshes.insert(&shape.withinError(tolerance));
        }
    // A thin pole far to the side whose top only reaches into the view: culled by its stretched size.
    engine::Object& pole = mesh("Pole", {0, 50, 40});
    // Forty high around y = 50, the pole spans 30 to 70. From 70 units away its lower end is about
    // 23 degrees above the view axis and its centre nearly 36, so a test that ignored the stretch
    // would drop it.
    pole.getComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, {0.2f, 40, 0.2f});

    const engine::CameraDrawStats& s = *frame().forCamera(cam);
    // Meshes as often copied share a call as parts: boxes (30); balls and rods (20 each); the two capsules.
    EXPECT_LE(s.drawCalls, 3);
    engine::render_detail::FramePlan plan;
    // The stats name renderers but not meshes, so the frame is planned again here to look into its
    // batches. The empty StaticBatches means that nothing is combined.
    engine::render_detail::planFrame(plan, 160, 90, true, engine::render_detail::StaticBatches{});
    std::set<const engine::Mesh*> drawn;
    for (const auto& b : plan.cameras.at(0).opaque) {
        // A batch can have no mesh of its own, so that is tested first; a call made of several
        // meshes lists them in parts.
        if (b.mesh) drawn.insert(b.mesh);
        drawn.insert(b.parts.begin(), b.parts.end());
    }
    // The pole's mesh was never added to shapeMeshes, so it passes only by sharing the soldiers'
    // box.
    for (const engine::Mesh* m : drawn) EXPECT_TRUE(shapeMeshes.count(m)) << "a mesh of its own for one copy";
    EXPECT_TRUE(renderer.stats().drew(cam, rendererOf(pole)));
    // The extra 12 are the pole's, which the sum above leaves out.
    EXPECT_LE(s.triangles, triangles + 12);
}

TEST_F(RenderFixture, TransparentSurfacesDrawAfterOpaqueOnesFarthestFirst) {
    // From z = -10 the near smoke is 5 deep, the flash 10, the far smoke 15 and the wall 18. The
    // opaque wall comes first although it is the farthest of all.
    engine::Camera& cam = camera("Eye", {0, 0, -10});
    auto smoke = std::make_shared<engine::Material>(engine::ShaderKind::Transparent);
    auto flash = std::make_shared<engine::Material>(engine::ShaderKind::Additive);
    engine::Object& near = mesh("Near Smoke", {0, 0, -5}, smoke, engine::Primitive::Quad);
    engine::Object& far = mesh("Far Smoke", {0, 0, 5}, smoke, engine::Primitive::Quad);
    // Additive and transparent surfaces are sorted in one list: the flash has to land between two
    // smokes that share a mesh and a material, so those two cannot be merged into one draw.
    engine::Object& middle = mesh("Flash", {1, 0, 0}, flash, engine::Primitive::Quad);
    engine::Object& wall = mesh("Wall", {0, 0, 8});
    const std::vector<const engine::MeshRenderer*> expected = {&rendererOf(wall), &rendererOf(far), &rendererOf(middle),
                                                               &rendererOf(near)};
    EXPECT_EQ(frame().forCamera(cam)->drawn, expected);

    // Now 3 deep against the near smoke's 5, so it moves to the end. The variable names keep their
    // first meaning.
    far.transform().setPosition({0, 0, -7});  // now the nearest
    const std::vector<const engine::MeshRenderer*> moved = {&rendererOf(wall), &rendererOf(middle), &rendererOf(near),
                                                            &rendererOf(far)};
    EXPECT_EQ(frame().forCamera(cam)->drawn, moved);
}

TEST_F(RenderFixture, EachObjectTakesItsMostImportantLightsUpToTheQualityCap) {
    camera("Eye", {0, 0, -5}).object().setTag("MainCamera");
    mesh("Box", {0, 0, 0});
    light("Sun", engine::LightType::Directional);
    light("Lamp", engine::LightType::Point, {1, 1, 0});
    light("Lamp", engine::LightType::Point, {-1, 1, 0});
    light("Far Lamp", engine::LightType::Point, {0, 0, 50});  // out of range: never counts

    struct Case {
        int level;
        int lights;
    };
    // Three lights reach the box: the sun and two lamps. Levels 0 and 2 cut that to 1 and 2; level
    // 5 still gives 3 because there is no fourth light to take.
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
        engine::QualitySettings::setQualityLevel(c.level);
        EXPECT_EQ(frame().maxLightsPerObject, c.lights) << "level " << c.level;
    }
}

}  // namespace
}  // namespace render_test
