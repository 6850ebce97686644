#pragma once
// Where frames are drawn other than the window: the directional light's shadow
// map, the smaller scene target a render scale below one draws into, and the
// image of a camera that has full-screen effects.
#include <epoxy/gl.h>

namespace engine::render_detail {

class GlShadowMap {
public:
    GlShadowMap();  // a 1x1 map, so the lit shader always samples a valid depth texture
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    // Binds the map's framebuffer, sized `size`, cleared, with the viewport over it.
    void beginDrawing(int size);
    void bindForSampling(GLuint unit) const;
    int size() const { return size_; }

private:
    void resize(int size);
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget() { release(); }

    // The offscreen target when the scene's size differs from the window's or the image
    // goes through a pass on its way (`offscreen`), else the window.
    void bind(int sceneWidth, int sceneHeight, int windowWidth, int windowHeight, bool offscreen);
    // Scales the offscreen target up into the window, when there is one; leaves the window bound.
    void present(int windowWidth, int windowHeight);
    // The framebuffer bind() chose: the offscreen target's, or 0 for the window.
    GLuint framebuffer() const { return fbo_; }
    GLuint colourTexture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// A camera's view drawn apart for its effects: colour textures with depth. A second
// colour texture is made only when more than one pass needs somewhere to write.
class GlCameraImage {
public:
    GlCameraImage() = default;
    GlCameraImage(const GlCameraImage&) = delete;
    GlCameraImage& operator=(const GlCameraImage&) = delete;
    ~GlCameraImage() { release(); }

    // Sizes the image (keeping it when the size is the same) and binds colour 0 with the depth.
    void bindView(int width, int height);
    // Binds colour `index` (0 or 1) for a pass to write.
    void bindColour(int index);
    GLuint texture(int index) const { return colour_[index]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void makeColour(int index);
    void release();
    GLuint fbo_[2] = {0, 0}, colour_[2] = {0, 0}, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::render_detail
