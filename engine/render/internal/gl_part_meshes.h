#pragma once
// Batches of parts: several small meshes drawn in one call. Their vertices lie end
// to end in one buffer, each tagged with its part; every copy's matrix and lights go
// in a uniform block, where the vertex shader finds them by instance and part.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/internal/gl_resources.h"

namespace engine {
class Mesh;
}

namespace engine::render_detail {

// The uniform-buffer binding of the block "Parts" in the programs that draw parts.
constexpr GLuint kPartsBinding = 0;

class GlPartMeshes {
public:
    GlPartMeshes();
    GlPartMeshes(const GlPartMeshes&) = delete;
    GlPartMeshes& operator=(const GlPartMeshes&) = delete;
    ~GlPartMeshes();

    // `copies[i]` is a copy of `parts[partOf[i]]`; the bound program has the block
    // "Parts" at kPartsBinding and `u_partCount`, whose location is given.
    void draw(const std::vector<const Mesh*>& parts, const std::vector<std::uint16_t>& partOf,
              const std::vector<GlInstance>& copies, GLint partCountLocation);

private:
    struct Combined {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint64_t lastUse = 0;
    };
    Combined& combined(const std::vector<const Mesh*>& parts);
    void dropLeastRecent();

    std::map<std::vector<std::uint64_t>, Combined> combined_;  // by the parts' serials
    std::vector<std::uint64_t> key_;
    std::vector<GlInstance> block_;
    std::vector<int> placed_;
    GLuint blockBuffer_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace engine::render_detail
