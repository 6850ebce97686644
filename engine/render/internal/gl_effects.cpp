/*
 * Runs a camera's image effects as full-screen passes. beginView binds an image of the camera's
 * size for the view to be drawn into, and applyEffects carries that image through the passes into
 * the target. They must be called in that order for each camera, since current_ links them. Images
 * are kept per camera until endFrame drops them, while programs are cached by shader text.
 */
#include "engine/render/internal/gl_effects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/internal/gl_shaders.h"

namespace engine::render_detail {
namespace {

constexpr GLuint kSourceUnit = 0;

void upload(GlProgram& program, const ImageEffectParameter& p) {
    const GLint at = program.uniform(p.name);
    switch (p.components) {
        case 1:
            glUniform1fv(at, 1, p.value.data());
            break;
        case 2:
            glUniform2fv(at, 1, p.value.data());
            break;
        case 3:
            glUniform3fv(at, 1, p.value.data());
            break;
        default:
            glUniform4fv(at, 1, p.value.data());
            break;
    }
}

}  // namespace

GlImageEffects::GlImageEffects() { glGenVertexArrays(1, &vao_); }

GlImageEffects::~GlImageEffects() { glDeleteVertexArrays(1, &vao_); }

GlProgram& GlImageEffects::programFor(std::string_view fragment) {
    auto it = programs_.find(fragment);
    if (it != programs_.end()) return *it->second;
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->build(shaders::kFullScreenVertex, fragment, "", error))
        throw std::runtime_error("image effect shader: " + error);
    // u_source keeps its unit for the program's life, so it is set once here. A failed build
    // throws earlier and is not cached.
    program->use();
    glUniform1i(program->uniform("u_source"), kSourceUnit);
    return *programs_.emplace(std::string(fragment), std::move(program)).first->second;
}

void GlImageEffects::beginView(const CameraPlan& camera, GLuint target) {
    auto it = std::find_if(images_.begin(), images_.end(), [&](const auto& e) { return e.first == camera.camera; });
    if (it == images_.end()) it = images_.insert(images_.end(), {camera.camera, std::make_unique<GlCameraImage>()});
    current_ = it->second.get();
    current_->bindView(camera.width, camera.height);
    // The camera's own image lacks what earlier cameras drew. DepthOnly has to show that, so the
    // camera's rectangle is copied in from the target, pixel for pixel.
    if (camera.clear != CameraClear::DepthOnly) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(camera.x, camera.y, camera.x + camera.width, camera.y + camera.height, 0, 0, camera.width,
                      camera.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    current_->bindView(camera.width, camera.height);  // reading from it again too, as the view's drawing expects
}

void GlImageEffects::applyEffects(const CameraPlan& camera, GLuint target) {
    GlCameraImage& image = *current_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0 + kSourceUnit);
    // Passes alternate between the image's two textures, since one cannot be read and written at
    // once. With three effects: read 0, write 1; read 1, write 0; read 0, write the target. A
    // single effect goes straight to the target.
    int source = 0;
    for (std::size_t i = 0; i < camera.effects.size(); ++i) {
        const EffectPass& pass = camera.effects[i];
        const bool last = i + 1 == camera.effects.size();
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(camera.x, camera.y, camera.width, camera.height);
        } else {
            image.bindColour(1 - source);
            glViewport(0, 0, image.width(), image.height());
        }
        GlProgram& program = programFor(pass.effect->fragmentShader());
        program.use();
        for (const ImageEffectParameter& p : pass.parameters) upload(program, p);
        glBindTexture(GL_TEXTURE_2D, image.texture(source));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        source = 1 - source;
    }
    glDepthMask(GL_TRUE);
    current_ = nullptr;
}

void GlImageEffects::endFrame(const FramePlan& frame) {
    // Frees the images of cameras that are gone from the plan or no longer have effects.
    std::erase_if(images_, [&](const auto& e) {
        return std::none_of(frame.cameras.begin(), frame.cameras.end(),
                            [&](const CameraPlan& c) { return c.camera == e.first && !c.effects.empty(); });
    });
}

}  // namespace engine::render_detail
