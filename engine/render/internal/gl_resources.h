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

// What each copy of a mesh takes along: its model matrix and the places of its
// lights in the view's table (-1 past the last).
struct GlInstance {
    Matrix4x4 model;
    float lights[4];
};

class GlMeshes {
public:
    GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    // Instanced when there are several copies, else a plain draw with the copy's
    // values as constant attributes.
    void draw(const Mesh& mesh, const std::vector<GlInstance>& instances);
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

    // Binds to `unit`, with mipmaps and the quality level's filtering between them and anisotropy.
    void bind(const Texture& texture, GLuint unit);
    // The GL name, uploaded now if it was not yet (the UI binds it itself).
    GLuint name(const Texture& texture);

private:
    struct Gpu {
        GLuint id = 0;
        float anisotropy = 0;
        int trilinear = -1;  // -1 not yet set
    };
    std::unordered_map<std::uint64_t, Gpu> textures_;
    float maxAnisotropy_ = 0;  // 0: the driver has no anisotropic filtering
};

}  // namespace engine::render_detail
