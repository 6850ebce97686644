// The frame plan: refilled every frame in the storage of the frame before, it holds
// this frame's batches alone; its shadow pass takes the casters whose shadows the
// viewer may see.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/static_batches.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::render_detail::Batch;
using engine::render_detail::FramePlan;

// What a batch draws: mesh, material, copies and the renderers they stand for.
using Drawn = std::tuple<const engine::Mesh*, const engine::Material*, std::size_t,
                         std::vector<const engine::MeshRenderer*>>;

class ReusedPlan : public RenderFixture {
protected:
    // The plan's batches, pass after pass (shadow casters first), as a comparable list.
    std::vector<Drawn> planAgain() {
        engine::render_detail::planFrame(plan, 160, 90, true, none);
        std::vector<Drawn> out;
        const auto add = [&](const Batch& b) { out.emplace_back(b.mesh, b.material, b.models.size(), b.renderers); };
        for (const Batch& b : plan.shadow.casters) add(b);
        for (const auto& camera : plan.cameras)
            for (const auto* pass : {&camera.opaque, &camera.decals, &camera.transparent})
                for (const Batch& b : *pass) add(b);
        return out;
    }

    const engine::render_detail::StaticBatches none;
    FramePlan plan;
};

TEST_F(ReusedPlan, HoldsThisFramesBatchesOnly) {
    engine::Camera& eye = camera("Eye", {0, 0, -10});
    eye.object().setTag("MainCamera");
    light("Sun", engine::LightType::Directional).transform().setEulerAngles({50, 0, 0});
    engine::MeshRenderer& left = rendererOf(mesh("Left", {-1, 0, 0}));
    engine::MeshRenderer& right = rendererOf(mesh("Right", {1, 0, 0}));
    engine::MeshRenderer& pane =
        rendererOf(mesh("Pane", {0, 0, -2}, std::make_shared<engine::Material>(engine::ShaderKind::Transparent)));

    const std::vector<Drawn> first = planAgain();
    ASSERT_EQ(first.size(), 3u) << "the boxes' shadows, the boxes, the pane";
    EXPECT_EQ(std::get<2>(first[1]), 2u) << "the boxes are one instanced batch";
    EXPECT_EQ(planAgain(), first);

    right.setEnabled(false);
    pane.setEnabled(false);
    const std::vector<Drawn> fewer = planAgain();
    ASSERT_EQ(fewer.size(), 2u);
    EXPECT_EQ(std::get<2>(fewer[0]), 1u);
    EXPECT_EQ(std::get<3>(fewer[1]), std::vector<const engine::MeshRenderer*>{&left});

    eye.setEnabled(false);
    planAgain();
    EXPECT_TRUE(plan.cameras.empty());
    EXPECT_EQ(plan.shadow.light, nullptr) << "no camera to cast shadows for";

    eye.setEnabled(true);
    right.setEnabled(true);
    pane.setEnabled(true);
    EXPECT_EQ(planAgain(), first);
}

// The sun shines down and ahead (+z), as the camera looks; shadows fall onto the ground at y 0.
TEST_F(ReusedPlan, OnlyCastersWhoseShadowTheViewerMaySeeAreDrawnIntoTheShadowMap) {
    engine::QualitySettings::setQualityLevel(3);
    engine::Camera& eye = camera("Eye", {0, 1, -10});
    eye.object().setTag("MainCamera");
    light("Sun", engine::LightType::Directional).transform().setEulerAngles({50, 0, 0});
    engine::Object& ground = mesh("Ground", {0, 0, 0}, {}, engine::Primitive::Plane);
    ground.getComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Plane, {80, 0, 80});
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool cast;
    };
    const Case cases[] = {
        {"In view", {0, 3, 5}, true},
        {"Behind, its shadow behind too", {12, 2, -15}, false},
        {"Just behind, its shadow reaching ahead", {0, 2, -11}, true},
    };
    for (const Case& c : cases) rendererOf(mesh(c.name, c.at));
    engine::render_detail::planFrame(plan, 160, 90, true, none);
    for (const Case& c : cases) {
        const engine::MeshRenderer* r = &rendererOf(*hw.find(c.name));
        const bool cast = std::any_of(plan.shadow.casters.begin(), plan.shadow.casters.end(), [&](const Batch& b) {
            return std::find(b.renderers.begin(), b.renderers.end(), r) != b.renderers.end();
        });
        EXPECT_EQ(cast, c.cast) << c.name;
    }
}

// A far sphere is drawn simpler than a near one, the same whatever the window's size; its
// shadow is simpler still where the shadow map's texels are coarser than the view's pixels.
TEST_F(ReusedPlan, FarMeshesAreDrawnSimplerAlikeInEveryWindowSize) {
    engine::QualitySettings::setQualityLevel(3);
    engine::Camera& eye = camera("Eye", {0, 0, -10});
    eye.object().setTag("MainCamera");
    light("Sun", engine::LightType::Directional).transform().setEulerAngles({50, 0, 0});
    // Materials of their own, or the two would be drawn together as parts.
    const auto paint = [] { return std::make_shared<engine::Material>(engine::ShaderKind::Lit); };
    const engine::MeshRenderer& near = rendererOf(mesh("Near", {0, 0, -5}, paint(), engine::Primitive::Sphere));
    const engine::MeshRenderer& far = rendererOf(mesh("Far", {0, 0, 60}, paint(), engine::Primitive::Sphere));
    const auto drawnFor = [&](const engine::MeshRenderer& r) {
        for (const Batch& b : plan.cameras[0].opaque)
            if (std::find(b.renderers.begin(), b.renderers.end(), &r) != b.renderers.end()) return b.mesh;
        return static_cast<const engine::Mesh*>(nullptr);
    };
    std::vector<const engine::Mesh*> drawn;
    for (auto [width, height] : {std::pair{160, 90}, std::pair{1280, 720}}) {
        engine::render_detail::planFrame(plan, width, height, true, none);
        ASSERT_EQ(plan.cameras.size(), 1u);
        drawn.push_back(drawnFor(near));
        drawn.push_back(drawnFor(far));
    }
    const engine::Mesh& full = near.meshFilter()->drawnMesh();
    EXPECT_EQ(drawn[0], &full);
    ASSERT_NE(drawn[1], nullptr);
    EXPECT_LT(drawn[1]->triangleCount(), full.triangleCount());
    EXPECT_EQ(drawn[2], drawn[0]);
    EXPECT_EQ(drawn[3], drawn[1]);
    for (const Batch& b : plan.shadow.casters) EXPECT_LT(b.triangles(), static_cast<std::int64_t>(2 * full.triangleCount()));
}

// Working out a mesh's levels takes milliseconds: a frame does one mesh's, and the others
// draw in full until their turn in the frames after.
TEST_F(ReusedPlan, AFrameWorksOutOneMeshsLevelsAndLeavesTheRestForLater) {
    engine::Camera& eye = camera("Eye", {0, 0, -10});
    eye.object().setTag("MainCamera");
    const auto paint = [] { return std::make_shared<engine::Material>(engine::ShaderKind::Lit); };
    // Capsules of lengths no other test uses: meshes of their own, with no levels worked out yet.
    engine::Object& shortOne = mesh("Short", {-3, 0, 60}, paint(), engine::Primitive::Capsule);
    engine::Object& longOne = mesh("Long", {3, 0, 60}, paint(), engine::Primitive::Capsule);
    shortOne.getComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Capsule, {1, 2.37f, 1});
    longOne.getComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Capsule, {1, 3.41f, 1});
    const engine::MeshRenderer& ball = rendererOf(shortOne);
    const engine::MeshRenderer& pill = rendererOf(longOne);
    const auto simplified = [&](const engine::MeshRenderer& r) {
        for (const Batch& b : plan.cameras[0].opaque)
            if (std::find(b.renderers.begin(), b.renderers.end(), &r) != b.renderers.end())
                return b.mesh != &r.meshFilter()->drawnMesh();
        return false;
    };
    engine::render_detail::planFrame(plan, 160, 90, true, none);
    EXPECT_NE(simplified(ball), simplified(pill)) << "one of the two worked out in the first frame";
    engine::render_detail::planFrame(plan, 160, 90, true, none);
    EXPECT_TRUE(simplified(ball));
    EXPECT_TRUE(simplified(pill));
}

// More lights than a view's table holds: the one beside the camera is kept whatever came first.
TEST_F(ReusedPlan, AViewWithTooManyLightsKeepsTheNearestOnes) {
    engine::Camera& eye = camera("Eye", {0, 0, -10});
    eye.object().setTag("MainCamera");
    constexpr int kFar = engine::render_detail::kMaxLightsPerView + 1;
    for (int i = 0; i < kFar; ++i) {
        const engine::Vector3 at{static_cast<float>(i - kFar / 2) * 3, 0, 40};
        mesh("Far Box", at);
        light("Far Lamp", engine::LightType::Point, at + engine::Vector3{0, 1.5f, 0}).setRange(3);
    }
    engine::MeshRenderer& near = rendererOf(mesh("Near Box", {0, 0, -7}));
    const engine::Light& flash = light("Muzzle Flash", engine::LightType::Point, {0, 0, -8.5f});

    planAgain();
    ASSERT_EQ(plan.cameras.size(), 1u);
    EXPECT_EQ(plan.cameras[0].lights.size(), static_cast<std::size_t>(engine::render_detail::kMaxLightsPerView));
    bool lit = false;
    for (const Batch& b : plan.cameras[0].opaque)
        for (std::size_t i = 0; i < b.renderers.size(); ++i)
            if (b.renderers[i] == &near) {
                const auto& set = b.lights[i];
                lit = std::find(set.lights.begin(), set.lights.begin() + set.count, &flash) != set.lights.begin() + set.count;
            }
    EXPECT_TRUE(lit) << "the flash beside the camera lights the box beside it";
}

}  // namespace
}  // namespace render_test
