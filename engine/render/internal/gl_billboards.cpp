/*
 * Draws particle quads by refilling a buffer of per-instance data and repeating a four-corner
 * strip once per billboard. The constructor records the layout of both buffers in one vertex
 * array, which draw() binds again. Instances are drawn in vector order, so the caller's
 * back-to-front sorting carries through to blending.
 */
#include "engine/render/internal/gl_billboards.h"

#include <cstddef>

#include "engine/render/internal/gl_shaders.h"

namespace engine::render_detail {

GlBillboards::GlBillboards() {
    constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};  // a strip
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    // The pointer call records the buffer bound at that moment, so it must come before instances_
    // is bound.
    glVertexAttribPointer(shaders::kCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(shaders::kCorner);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    static_assert(sizeof(Billboard) == 8 * sizeof(float), "centre, size and colour, packed");
    // One vec4 reads centre and size together, so size must stay right after centre in Billboard.
    glVertexAttribPointer(shaders::kCentreSize, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<const void*>(offsetof(Billboard, centre)));
    glVertexAttribPointer(shaders::kBillboardColor, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<const void*>(offsetof(Billboard, color)));
    for (GLuint slot : {shaders::kCentreSize, shaders::kBillboardColor}) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
}

GlBillboards::~GlBillboards() {
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[2] = {corners_, instances_};
    glDeleteBuffers(2, buffers);
}

void GlBillboards::draw(const std::vector<Billboard>& billboards) {
    if (billboards.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A fresh store each time spares waiting for an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard)), billboards.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards.size()));
}

}  // namespace engine::render_detail
