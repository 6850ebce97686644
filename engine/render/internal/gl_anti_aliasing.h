#pragma once
// Softens the edges of the finished 3D image on its way into the window: where the
// brightness around a pixel changes sharply, it is blended along the edge's
// direction. One full-screen pass of nine reads a pixel, only at the quality levels
// that ask for it.
#include <epoxy/gl.h>

#include "engine/render/internal/gl_program.h"

namespace engine::render_detail {

class GlAntiAliasing {
public:
    GlAntiAliasing();
    GlAntiAliasing(const GlAntiAliasing&) = delete;
    GlAntiAliasing& operator=(const GlAntiAliasing&) = delete;
    ~GlAntiAliasing();

    // Draws `image` (width x height texels) over the whole window, scaled to fit.
    void resolve(GLuint image, int width, int height, int windowWidth, int windowHeight);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine::render_detail
