#pragma once
#include <memory>

#include "engine/render/internal/frame_plan.h"

namespace engine::render_detail {

// Carries out a frame plan. Culling, batching and lights are decided before it runs.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void execute(const FramePlan& plan) = 0;
};

std::unique_ptr<Backend> makeGlBackend();

}  // namespace engine::render_detail
