#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/internal/frame_plan.h"

namespace engine {
class Texture;
}

namespace engine::render_detail {

// Carries out a frame plan. Culling, batching and lights are decided before it runs.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void execute(const FramePlan& plan) = 0;
    // Pixels the opaque passes of the last frame shaded, when the plan asked; 0 when unknown.
    virtual std::int64_t opaqueFragments() const { return 0; }
    virtual std::uintptr_t textureId(const Texture& texture) = 0;
};

std::unique_ptr<Backend> makeGlBackend();

}  // namespace engine::render_detail
