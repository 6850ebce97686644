/*
 * Compiles a vertex and a fragment text behind a shared head, links them into one program and
 * answers uniform lookups from a cache. Uniforms and blocks can be asked for only after build has
 * succeeded, because both need the linked program.
 */
#include "engine/render/internal/gl_program.h"

#include <vector>

namespace engine::render_detail {
namespace {

std::string prelude() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2DShadow;\n";
}

// Returns 0 on failure, which GL never uses as a shader's name, and puts the log in `error`.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the text terminated even when the driver reports a log of length 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view vertex, std::string_view fragment, std::string_view defines,
                      std::string& error) {
    // The version line has to come first in GLSL, so the defines follow it and the body comes
    // last.
    const std::string head = prelude() + std::string(defines);
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here and goes when the program does, so neither needs
    // keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    return false;
}

void GlProgram::bindBlock(const char* name, GLuint binding) const {
    glUniformBlockBinding(id_, glGetUniformBlockIndex(id_, name), binding);
}

GLint GlProgram::uniform(std::string_view name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // The view may lack a terminating zero, hence the copy. An unknown or unused name gives -1,
    // which is cached too and which glUniform calls ignore.
    GLint location = glGetUniformLocation(id_, std::string(name).c_str());
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine::render_detail
