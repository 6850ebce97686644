/*
 * Merges several meshes into one vertex and index buffer and draws scattered copies of them in one
 * instanced call. A draw looks the merged geometry up by the parts' serials, building it on a
 * miss, then sorts the copies into a block-sized array, uploads that and issues the call. The
 * scratch vectors are members so that their capacity carries over between draws. The program must
 * already be in use, because the part count is set on it as a plain uniform.
 */
#include "engine/render/internal/gl_part_meshes.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/gl_shaders.h"
#include "engine/render/mesh.h"

namespace engine::render_detail {
namespace {

// Sets of parts kept on the GPU; past this many the least recently drawn goes.
constexpr std::size_t kKeptSets = 64;
// Five vec4 make 80 bytes a copy; the full block is uploaded however few copies a draw has.
constexpr GLsizeiptr kBlockBytes = static_cast<GLsizeiptr>(kMaxPartCopies * sizeof(GlInstance));

// The part number is a float because it goes through the float attribute pointer; the shader turns
// it back into an int.
struct PartVertex {
    Vertex vertex;
    float part;
};

void deleteCombined(GLuint vao, GLuint vbo, GLuint ibo) {
    GLuint buffers[2] = {vbo, ibo};
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(2, buffers);
}

}  // namespace

GlPartMeshes::GlPartMeshes() {
    static_assert(sizeof(GlInstance) == 5 * 4 * sizeof(float), "five vec4 a copy, as the shader reads them");
    glGenBuffers(1, &blockBuffer_);
}

GlPartMeshes::~GlPartMeshes() {
    for (auto& [key, c] : combined_) deleteCombined(c.vao, c.vbo, c.ibo);
    glDeleteBuffers(1, &blockBuffer_);
}

// The key keeps the order of the parts, since a part's number is its position: the same meshes in
// another order make another set. Room is made before the insertion, as a fresh entry still has
// lastUse 0 and would itself be picked as the oldest.
GlPartMeshes::Combined& GlPartMeshes::combined(const std::vector<const Mesh*>& parts) {
    key_.clear();
    for (const Mesh* mesh : parts) key_.push_back(mesh->serial());
    auto found = combined_.find(key_);
    if (found != combined_.end()) return found->second;
    if (combined_.size() >= kKeptSets) dropLeastRecent();
    Combined& c = combined_[key_];
    std::vector<PartVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // A mesh's indices count from its own first vertex, so they are shifted by what lies
        // before it: after a mesh of 4 vertices, index 2 of the next becomes 6.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const Vertex& v : parts[p]->vertices()) vertices.push_back({v, static_cast<float>(p)});
        for (std::uint32_t i : parts[p]->indices()) indices.push_back(base + i);
    }
    c.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &c.vao);
    glGenBuffers(1, &c.vbo);
    glGenBuffers(1, &c.ibo);
    glBindVertexArray(c.vao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PartVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while c.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(PartVertex), reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(slot);
    };
    attribute(shaders::kPosition, 3, offsetof(PartVertex, vertex) + offsetof(Vertex, position));
    attribute(shaders::kNormal, 3, offsetof(PartVertex, vertex) + offsetof(Vertex, normal));
    attribute(shaders::kUv, 2, offsetof(PartVertex, vertex) + offsetof(Vertex, uv));
    attribute(shaders::kPart, 1, offsetof(PartVertex, part));
    glBindVertexArray(0);
    return c;
}

// Needs at least one set in the map, as it erases what min_element finds. lastUse holds the number
// of the draw, so the smallest is the longest unused.
void GlPartMeshes::dropLeastRecent() {
    auto oldest = std::min_element(combined_.begin(), combined_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    deleteCombined(oldest->second.vao, oldest->second.vbo, oldest->second.ibo);
    combined_.erase(oldest);
}

void GlPartMeshes::draw(const std::vector<const Mesh*>& parts, const std::vector<std::uint16_t>& partOf,
                        const std::vector<GlInstance>& copies, GLint partCountLocation) {
    Combined& c = combined(parts);
    c.lastUse = ++draws_;
    // Instance n draws the n-th copy of every part; a part with fewer copies gets a zero
    // matrix in the rest, which folds its triangles to a point that draws nothing.
    const std::size_t partCount = parts.size();
    // Counts the copies of each part; the largest count is the number of instances. With partOf
    // {0, 1, 0} the counts are {2, 1}, so two instances. There must be at least one part, and
    // instances times parts must fit in kMaxPartCopies.
    placed_.assign(partCount, 0);
    for (std::uint16_t p : partOf) ++placed_[p];
    const std::size_t instances = static_cast<std::size_t>(*std::max_element(placed_.begin(), placed_.end()));
    block_.assign(kMaxPartCopies, GlInstance{});  // the block's whole size, as the shader declares it
    placed_.assign(partCount, 0);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const std::uint16_t p = partOf[i];
        // The same place copySlot() works out in the shader, before its factor of 5. With two
        // parts and partOf {0, 1, 0} the copies land in 0, 1 and 2, and place 3 keeps its initial
        // value.
        block_[static_cast<std::size_t>(placed_[p]++) * partCount + p] = copies[i];
    }
    glBindBuffer(GL_UNIFORM_BUFFER, blockBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, kBlockBytes, block_.data(), GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kPartsBinding, blockBuffer_);
    glUniform1i(partCountLocation, static_cast<GLint>(partCount));
    glBindVertexArray(c.vao);
    glDrawElementsInstanced(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances));
}

}  // namespace engine::render_detail
