/*
 * Owns the OpenGL framebuffers, textures and renderbuffers used for drawing away from the window,
 * and remakes their storage when the size asked for differs from the size held. The shadow map
 * keeps one framebuffer for life and swaps its depth texture, while the scene target and the
 * camera image drop what they have and start again. A frame calls bind() before the scene is drawn
 * and present() after it; a camera image is sized by bindView() before bindColour() hands out its
 * textures for passes. These methods change GL bindings and do not restore them.
 */
#include "engine/render/internal/gl_targets.h"

namespace engine::render_detail {

GlShadowMap::GlShadowMap() {
    glGenFramebuffers(1, &fbo_);
    resize(1);
}

GlShadowMap::~GlShadowMap() {
    glDeleteTextures(1, &depth_);
    glDeleteFramebuffers(1, &fbo_);
}

void GlShadowMap::resize(int size) {
    // size_ starts at 0, so the constructor's resize(1) gets past this test and makes the first
    // texture.
    if (size == size_) return;
    if (depth_) glDeleteTextures(1, &depth_);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compare mode gives the shader a hardware 2x2 filtered lit/unlit answer per tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A tap counts as lit when its own depth is at most the stored one: against a stored 0.5, 0.4
    // gives 1 and 0.6 gives 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Each resize makes a new texture, so the framebuffer, which outlives it, has to be pointed at
    // the new one.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // depth only: GL 3.3 calls the framebuffer incomplete otherwise
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
}

void GlShadowMap::beginDrawing(int size) {
    resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size, size);
    // Both the scissor box and the depth mask limit glClear, so state left by an earlier pass
    // could keep old depths in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::bindForSampling(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
}

void GlSceneTarget::release() {
    // A non-zero fbo_ stands for the whole set: the three objects are made and deleted together.
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    // The zeros make framebuffer() name the window, and the zero size makes the next offscreen
    // bind() build afresh.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void GlSceneTarget::bind(int sceneWidth, int sceneHeight, int windowWidth, int windowHeight, bool offscreen) {
    if (!offscreen && sceneWidth == windowWidth && sceneHeight == windowHeight) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (width_ != sceneWidth || height_ != sceneHeight) {
        release();
        width_ = sceneWidth;
        height_ = sceneHeight;
        glGenFramebuffers(1, &fbo_);
        // A texture, so a pass can read it on its way to the window.
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlSceneTarget::present(int windowWidth, int windowHeight) {
    if (fbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        // Colour alone is copied, filtered to fit: a 960x540 scene fills a 1920x1080 window at
        // twice its size each way.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlCameraImage::release() {
    // GL ignores the name 0 here, so a second colour that was not made needs no test.
    glDeleteFramebuffers(2, fbo_);
    glDeleteTextures(2, colour_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_[0] = fbo_[1] = colour_[0] = colour_[1] = depth_ = 0;
    width_ = height_ = 0;
}

// Takes its size from width_ and height_, which must be set first, and leaves the new framebuffer
// bound.
void GlCameraImage::makeColour(int index) {
    glGenTextures(1, &colour_[index]);
    glBindTexture(GL_TEXTURE_2D, colour_[index]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Effects sample between pixels; past the edge they see the edge, not the other side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_[index]);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[index]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_[index], 0);
}

void GlCameraImage::bindView(int width, int height) {
    if (width != width_ || height != height_) {
        // Both colours go, so colour 1 is made again at the new size when a pass next asks for it.
        release();
        width_ = width;
        height_ = height;
        makeColour(0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        // This lands on colour 0's framebuffer, which makeColour(0) left bound; colour 1 gets no
        // depth.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
}

void GlCameraImage::bindColour(int index) {
    if (!fbo_[index]) makeColour(index);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[index]);
}

}  // namespace engine::render_detail
