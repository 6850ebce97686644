#pragma once
// GPU copies of meshes and textures, made on first use and kept by serial so a
// freed asset's reused address never draws someone else's data.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/matrix4x4.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::render_detail {

class GlMeshes {
public:
    GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    // One copy per model matrix: instanced when there are several, else a plain draw
    // with the matrix as a constant attribute.
    void draw(const Mesh& mesh, const std::vector<Matrix4x4>& models);
    // Frees the GPU copy of a mesh that is gone.
    void release(std::uint64_t serial);

private:
    struct Gpu {
        GLuint vbo = 0, ibo = 0;
        GLuint instancedVao = 0;  // model matrix per instance from the instance buffer
        GLuint plainVao = 0;
        GLsizei indexCount = 0;
    };
    Gpu& upload(const Mesh& mesh);

    std::unordered_map<std::uint64_t, Gpu> meshes_;
    GLuint instances_ = 0;
};

class GlTextures {
public:
    GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // Binds to `unit`, with mipmaps and the quality level's anisotropy.
    void bind(const Texture& texture, GLuint unit);
    // The GL name, uploaded now if it was not yet (the UI binds it itself).
    GLuint name(const Texture& texture);

private:
    struct Gpu {
        GLuint id = 0;
        float anisotropy = 0;
    };
    std::unordered_map<std::uint64_t, Gpu> textures_;
    float maxAnisotropy_ = 0;  // 0: the driver has no anisotropic filtering
};

}  // namespace engine::render_detail
