#include "engine/render/internal/gl_anti_aliasing.h"

#include <stdexcept>
#include <string>

#include "engine/render/internal/gl_shaders.h"

namespace engine::render_detail {
namespace {

constexpr GLuint kImageUnit = 0;

// The four diagonal neighbours find the edge and its direction; two and then four
// reads along it make the blend, the narrower one kept where the wider one would
// bring in a brightness from outside the neighbourhood. The neighbourhood is read
// texel by texel: a software renderer filters every texture() read, five times the work.
constexpr std::string_view kResolveFragment = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(ivec2 p, ivec2 last) { return luma(texelFetch(u_source, clamp(p, ivec2(0), last), 0).rgb); }
void main() {
    ivec2 last = textureSize(u_source, 0) - 1;
    ivec2 p = ivec2(v_uv / u_texel);
    vec3 centre = texelFetch(u_source, clamp(p, ivec2(0), last), 0).rgb;
    float nw = lumaAt(p + ivec2(-1, 1), last);
    float ne = lumaAt(p + ivec2(1, 1), last);
    float sw = lumaAt(p + ivec2(-1, -1), last);
    float se = lumaAt(p + ivec2(1, -1), last);
    float m = luma(centre);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.0312, highest * 0.125)) {
        o_color = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * u_texel;
    vec3 near = 0.5 * (texture(u_source, v_uv - along / 6.0).rgb + texture(u_source, v_uv + along / 6.0).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(u_source, v_uv - along * 0.5).rgb +
                                     texture(u_source, v_uv + along * 0.5).rgb);
    float w = luma(wide);
    o_color = vec4(w < lowest || w > highest ? near : wide, 1.0);
}
)";

}  // namespace

GlAntiAliasing::GlAntiAliasing() {
    std::string error;
    if (!program_.build(shaders::kFullScreenVertex, kResolveFragment, "", error))
        throw std::runtime_error("anti-aliasing shader: " + error);
    program_.use();
    glUniform1i(program_.uniform("u_source"), kImageUnit);
    glGenVertexArrays(1, &vao_);
}

GlAntiAliasing::~GlAntiAliasing() { glDeleteVertexArrays(1, &vao_); }

void GlAntiAliasing::resolve(GLuint image, int width, int height, int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniform2f(program_.uniform("u_texel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0 + kImageUnit);
    glBindTexture(GL_TEXTURE_2D, image);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine::render_detail
