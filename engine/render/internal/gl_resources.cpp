/*
 * Uploads meshes and textures the first time they are drawn or bound and finds them again by
 * serial. A mesh gets two vertex arrays over the same buffers: one reads the per-copy values from
 * a shared instance buffer, the other leaves those slots to constant values. Textures are uploaded
 * once, but their filtering is compared with the quality settings on every bind. The GL context
 * must be current throughout, in the destructors too.
 */
#include "engine/render/internal/gl_resources.h"

#include <cmath>
#include <cstddef>

#include "engine/render/internal/gl_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/texture.h"

namespace engine::render_detail {

GlMeshes::GlMeshes() { glGenBuffers(1, &instances_); }

namespace {

void deleteGpuCopy(GLuint vbo, GLuint ibo, GLuint instancedVao, GLuint plainVao) {
    GLuint vaos[2] = {instancedVao, plainVao}, buffers[2] = {vbo, ibo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(2, buffers);
}

}  // namespace

GlMeshes::~GlMeshes() {
    for (auto& [serial, m] : meshes_) deleteGpuCopy(m.vbo, m.ibo, m.instancedVao, m.plainVao);
    glDeleteBuffers(1, &instances_);
}

// A serial with no GPU copy is ignored, so a mesh that was never drawn can be released as well.
void GlMeshes::release(std::uint64_t serial) {
    auto found = meshes_.find(serial);
    if (found == meshes_.end()) return;
    const Gpu& m = found->second;
    deleteGpuCopy(m.vbo, m.ibo, m.instancedVao, m.plainVao);
    meshes_.erase(found);
}

GlMeshes::Gpu& GlMeshes::upload(const Mesh& mesh) {
    Gpu& m = meshes_[mesh.serial()];
    // A new map entry starts with vbo 0, which tells it from one already uploaded.
    if (m.vbo) return m;
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glGenVertexArrays(1, &m.instancedVao);
    glGenVertexArrays(1, &m.plainVao);
    m.indexCount = static_cast<GLsizei>(mesh.indices().size());
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    for (GLuint vao : {m.instancedVao, m.plainVao}) {
        glBindVertexArray(vao);
        // Bound again on each pass, because the first pass leaves the instance buffer bound and an
        // attribute pointer takes whichever buffer is bound when it is set.
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
            glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
            glEnableVertexAttribArray(slot);
        };
        attribute(shaders::kPosition, 3, offsetof(Vertex, position));
        attribute(shaders::kNormal, 3, offsetof(Vertex, normal));
        attribute(shaders::kUv, 2, offsetof(Vertex, uv));
        // The plain array stops here with the per-copy slots disabled, which is what lets draw
        // feed them constants. The index data is thus uploaded once, on the first pass; the second
        // only records the binding.
        if (vao != m.instancedVao) continue;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        auto perInstance = [](GLuint slot, std::size_t offset) {
            glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                                  reinterpret_cast<const void*>(offset));
            glEnableVertexAttribArray(slot);
            // Moves on once per instance instead of once per vertex.
            glVertexAttribDivisor(slot, 1);
        };
        // A mat4 attribute takes four slots of one column each: column 2 sits in slot kModel + 2,
        // 32 bytes into the matrix.
        for (GLuint column = 0; column < 4; ++column)
            perInstance(shaders::kModel + column, offsetof(GlInstance, model) + column * 4 * sizeof(float));
        perInstance(shaders::kLights, offsetof(GlInstance, lights));
    }
    glBindVertexArray(0);
    return m;
}

// `instances` must hold at least one copy, as the plain path reads the first without a check.
void GlMeshes::draw(const Mesh& mesh, const std::vector<GlInstance>& instances) {
    Gpu& m = upload(mesh);
    if (instances.size() > 1) {
        glBindVertexArray(m.instancedVao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // New storage under the same buffer name: the vertex arrays stay valid, and the driver
        // need not wait for earlier draws that still read the old data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)), instances.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        return;
    }
    glBindVertexArray(m.plainVao);
    const GlInstance& only = instances.front();
    // Constant attribute values belong to the context and not to the vertex array, so they are set
    // before every plain draw.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4fv(shaders::kModel + column, &only.model.m[column * 4]);
    glVertexAttrib4fv(shaders::kLights, only.lights);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

GlTextures::GlTextures() {
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
}

GlTextures::~GlTextures() {
    for (auto& [serial, t] : textures_) glDeleteTextures(1, &t.id);
}

// Leaves `unit` active and the texture bound to it. The filter settings below act on the bound
// texture, so they must come after the binding.
void GlTextures::bind(const Texture& texture, GLuint unit) {
    Gpu& t = textures_[texture.serial()];
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    // The quality level may change after the upload.
    const bool trilinear = QualitySettings::trilinearFiltering();
    // The starting -1 matches neither choice, so the first bind always sets the filter.
    if (t.trilinear != static_cast<int>(trilinear)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        t.trilinear = trilinear;
    }
    // The smaller of the quality level's wish and the driver's limit: 16 wanted with a limit of 8
    // gives 8. With no support the limit is 0 and the parameter is never touched.
    const float wanted = std::fmin(QualitySettings::anisotropicFiltering(), maxAnisotropy_);
    if (maxAnisotropy_ > 0 && t.anisotropy != wanted) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, wanted);
        t.anisotropy = wanted;
    }
}

// Goes through bind so that upload and filtering are up to date; as a side effect unit 0 becomes
// active and holds this texture.
GLuint GlTextures::name(const Texture& texture) {
    bind(texture, 0);
    return textures_[texture.serial()].id;
}

}  // namespace engine::render_detail
