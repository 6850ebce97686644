#pragma once
// Full-screen effects on cameras: each such camera's view is drawn into an image of
// its own, which the effects' passes then carry into the camera's rectangle.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/internal/gl_targets.h"

namespace engine::render_detail {

class GlImageEffects {
public:
    GlImageEffects();
    GlImageEffects(const GlImageEffects&) = delete;
    GlImageEffects& operator=(const GlImageEffects&) = delete;
    ~GlImageEffects();

    // Binds the camera's image for its view, drawn at (0, 0). Under a depth-only clear the
    // image starts as what `target` already shows in the camera's rectangle, so the
    // effects work on the whole picture as it will be seen.
    void beginView(const CameraPlan& camera, GLuint target);
    // Runs the camera's passes; the last writes into `target` at the camera's rectangle.
    void applyEffects(const CameraPlan& camera, GLuint target);
    // Lets go of the images of cameras that drew no effects this frame.
    void endFrame(const FramePlan& frame);

private:
    GlProgram& programFor(std::string_view fragment);

    std::vector<std::pair<const Camera*, std::unique_ptr<GlCameraImage>>> images_;
    // Found by the shader's text without copying it every frame.
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, std::unique_ptr<GlProgram>, TextHash, std::equal_to<>> programs_;
    GlCameraImage* current_ = nullptr;
    GLuint vao_ = 0;
};

}  // namespace engine::render_detail
