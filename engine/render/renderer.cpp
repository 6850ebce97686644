/*
 * Turns the world's state into one frame plan, has a backend execute it, and sums the same plan up
 * into RenderStats. Since the counts come from the plan and not from the backend, the null backend
 * reports the same draws as OpenGL. Overdraw is the exception: it is asked of the backend after
 * execution. Scene loads and unloads go to the static batches, which render() refreshes before it
 * plans.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/distortion_wave.h"
#include "engine/render/internal/backend.h"
#include "engine/render/internal/static_batches.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine {

// Registered where the service lives: linking the renderer makes them loadable.
ENGINE_REGISTER_COMPONENT(Camera);
ENGINE_REGISTER_COMPONENT(DistortionWave);
ENGINE_REGISTER_COMPONENT(Light);
ENGINE_REGISTER_COMPONENT(MeshFilter);
ENGINE_REGISTER_COMPONENT(MeshRenderer);
ENGINE_REGISTER_COMPONENT(ParticleSystem);
ENGINE_REGISTER_COMPONENT(SceneRenderSettings);
// The comma expression runs both registrations during static initialisation; the variable exists
// only to give them a place to run.
[[maybe_unused]] static const bool renderLoadersRegistered = (registerTextureLoader(), registerMaterialLoader(), true);

namespace {

// Does not own the renderer: the constructor sets it and the destructor clears it.
Renderer* currentRenderer = nullptr;

class NullBackend : public render_detail::Backend {
public:
    void execute(const render_detail::FramePlan&) override {}
    std::uintptr_t textureId(const Texture& texture) override { return texture.serial(); }
};

// Adds to the caller's counters, which must be zeroed first. Batches of 1, 5 and 2 copies add
// three draw calls, two of them instanced.
void count(const render_detail::Batch& batch, int& drawCalls, int& instanced, std::int64_t& triangles) {
    ++drawCalls;
    if (batch.copies() > 1) ++instanced;
    triangles += batch.triangles();
}

// Refills `stats`, keeping the storage of its lists.
void summarise(const render_detail::FramePlan& plan, RenderStats& stats) {
    stats.cameras.resize(plan.cameras.size());
    // Entries that survive the resize still hold the last frame's figures, and the passes below
    // only add to them.
    for (CameraDrawStats& c : stats.cameras) {
        c.drawn.clear();
        c.particleSystems.clear();
        c.imageEffects.clear();
        c.particles = c.drawCalls = c.instancedBatches = 0;
        c.triangles = 0;
        c.drewSky = false;
    }
    stats.drawCalls = stats.instancedBatches = stats.shadowDrawCalls = stats.shadowMapSize = 0;
    stats.triangles = stats.shadowTriangles = 0;
    stats.opaqueOverdraw = 0;
    stats.renderWidth = plan.targetWidth;
    stats.renderHeight = plan.targetHeight;
    stats.antiAliased = plan.antiAliasing;
    stats.maxLightsPerObject = plan.maxLightsPerObject;
    if (plan.shadow.light) {
        stats.shadowMapSize = plan.shadow.size;
        // Casters belong to no camera, so their instanced batches go straight into the frame's
        // total.
        int instanced = 0;
        for (const auto& b : plan.shadow.casters) count(b, stats.shadowDrawCalls, instanced, stats.shadowTriangles);
        stats.drawCalls += stats.shadowDrawCalls;
        stats.instancedBatches += instanced;
    }
    for (std::size_t i = 0; i < plan.cameras.size(); ++i) {
        const render_detail::CameraPlan& camera = plan.cameras[i];
        CameraDrawStats& c = stats.cameras[i];
        c.camera = camera.camera;
        // The order of the passes here is the order in which renderers end up in `drawn`.
        for (const auto* pass : {&camera.opaque, &camera.decals, &camera.transparent})
            for (const auto& b : *pass) {
                count(b, c.drawCalls, c.instancedBatches, c.triangles);
                // One batch of five renderers adds five entries but a single draw call, so `drawn`
                // can be longer than drawCalls.
                c.drawn.insert(c.drawn.end(), b.renderers.begin(), b.renderers.end());
                if (b.particles) {
                    c.particleSystems.push_back(b.particles);
                    c.particles += static_cast<int>(b.billboards.size());
                }
            }
        // The sky and each image effect count as a draw call but add no triangles.
        if (camera.sky) {
            c.drewSky = true;
            ++c.drawCalls;
        }
        for (const auto& pass : camera.effects) {
            c.imageEffects.push_back(pass.effect);
            ++c.drawCalls;
        }
        // Adds to the shadow pass counted above: 4 shadow calls and cameras with 10 and 3 give 17.
        stats.drawCalls += c.drawCalls;
        stats.instancedBatches += c.instancedBatches;
        stats.triangles += c.triangles;
    }
}

}  // namespace

const CameraDrawStats* RenderStats::forCamera(const Camera& camera) const {
    // Matches by address alone. The result points into `cameras`, so it must not be kept past the
    // next refill.
    for (const auto& c : cameras)
        if (c.camera == &camera) return &c;
    return nullptr;
}

bool RenderStats::drew(const Camera& camera, const MeshRenderer& renderer) const {
    const CameraDrawStats* c = forCamera(camera);
    return c && std::find(c->drawn.begin(), c->drawn.end(), &renderer) != c->drawn.end();
}

bool RenderStats::drew(const Camera& camera, const ParticleSystem& system) const {
    const CameraDrawStats* c = forCamera(camera);
    return c && std::find(c->particleSystems.begin(), c->particleSystems.end(), &system) != c->particleSystems.end();
}

Renderer::Renderer(World& world, RenderBackend backend)
    : world_(world),
      kind_(backend),
      statics_(std::make_unique<render_detail::StaticBatches>()),
      plan_(std::make_unique<render_detail::FramePlan>()) {
    backend_ = backend == RenderBackend::OpenGL ? render_detail::makeGlBackend() : std::make_unique<NullBackend>();
    // Joins the world only after backend_ is set, because render() uses it without a check.
    world_.addSubsystem(*this);
    currentRenderer = this;
}

Renderer::~Renderer() {
    world_.removeSubsystem(*this);
    // With two renderers, destroying the older one leaves the newer current; destroying the newer
    // leaves none.
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::current() { return currentRenderer; }

std::uintptr_t Renderer::textureId(const Texture& texture) { return backend_->textureId(texture); }

void Renderer::sceneLoaded(Scene& scene) { statics_->combine(scene); }
void Renderer::sceneUnloading(Scene& scene) { statics_->release(scene); }

void Renderer::render() {
    statics_->refresh();
    render_detail::FramePlan& plan = *plan_;
    render_detail::planFrame(plan, Screen::width(), Screen::height(), instancing_, *statics_);
    // Must come before execute(), so that the backend gets the released meshes with this frame's
    // plan.
    statics_->takeReleasedMeshes(plan.releasedMeshes);
    plan.countOpaqueFragments = measureOverdraw_;
    backend_->execute(plan);
    summarise(plan, stats_);
    // Runs after summarise(), which resets the figure to 0. For a 1280x720 target, 1,382,400
    // fragments over 921,600 pixels give 1.5. The cast makes the product a double, so it cannot
    // overflow an int.
    if (measureOverdraw_)
        stats_.opaqueOverdraw = static_cast<double>(backend_->opaqueFragments()) /
                                (static_cast<double>(plan.targetWidth) * plan.targetHeight);
}

}  // namespace engine
