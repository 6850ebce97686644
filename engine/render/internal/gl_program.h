#pragma once
// A linked shader program. Sources are GLSL ES 3.00 bodies; the prelude picks
// "#version 330 core" on desktop GL and "#version 300 es" on GLES, so the same
// text runs on both.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render_detail {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // `defines` go after the prelude ("#define LIT 1\n"). False with the compiler's log in `error`.
    bool build(std::string_view vertex, std::string_view fragment, std::string_view defines, std::string& error);
    void use() const { glUseProgram(id_); }
    // Names are string literals: the cache keeps the view.
    GLint uniform(std::string_view name);
    // Reads the uniform block `name` from the buffer bound at `binding`.
    void bindBlock(const char* name, GLuint binding) const;

private:
    GLuint id_ = 0;
    std::unordered_map<std::string_view, GLint> uniforms_;
};

}  // namespace engine::render_detail
