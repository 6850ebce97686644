#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/render/render_stats.h"

namespace engine {

class World;
class Texture;

namespace render_detail {
class Backend;
struct FramePlan;
class StaticBatches;
}  // namespace render_detail

enum class RenderBackend {
    Null,    // headless: no GL, the same culling, batching and bookkeeping
    OpenGL,  // needs the Window's GL context current on this thread
};

// Draws every enabled camera, lowest depth first, at the end of each frame. A
// loaded scene's level geometry that stays put is combined by material and region
// (see internal/static_batches.h for what may be combined).
// Afterwards the default framebuffer is bound with the viewport over the whole
// window, so the UI can draw on top before the app takes a screenshot and swaps.
class Renderer : public Subsystem {
public:
    Renderer(World& world, RenderBackend backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    static Renderer* current();

    RenderBackend backend() const { return kind_; }
    // Copies of one mesh and material in one instanced call; off draws each object alone.
    bool instancing() const { return instancing_; }
    void setInstancing(bool on) { instancing_ = on; }

    // Counts the pixels the opaque surfaces shade (desktop GL only: it waits for the GPU
    // each frame, so for measurements); RenderStats::opaqueOverdraw gives the figure.
    void setMeasureOverdraw(bool on) { measureOverdraw_ = on; }

    const RenderStats& stats() const { return stats_; }

    // An id the UI's draw lists can bind for `texture`: its GL texture (uploaded on first
    // use, so call it with the context current), or under the null backend its serial.
    std::uintptr_t textureId(const Texture& texture);

    void render() override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

private:
    World& world_;
    RenderBackend kind_;
    std::unique_ptr<render_detail::Backend> backend_;
    std::unique_ptr<render_detail::StaticBatches> statics_;
    std::unique_ptr<render_detail::FramePlan> plan_;  // kept: each frame refills its storage
    RenderStats stats_;
    bool instancing_ = true;
    bool measureOverdraw_ = false;
};

}  // namespace engine
