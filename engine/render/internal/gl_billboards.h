#pragma once
// The particle quads: one corner buffer shared by every system and one stream of
// per-particle instances, so a whole system is one instanced draw.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/internal/frame_plan.h"

namespace engine::render_detail {

class GlBillboards {
public:
    GlBillboards();
    GlBillboards(const GlBillboards&) = delete;
    GlBillboards& operator=(const GlBillboards&) = delete;
    ~GlBillboards();

    // With the particle program in use.
    void draw(const std::vector<Billboard>& billboards);

private:
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
};

}  // namespace engine::render_detail
