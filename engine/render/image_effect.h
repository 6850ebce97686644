#pragma once
#include <array>
#include <string_view>
#include <vector>

namespace engine {

// One float uniform of an effect's shader, of one to four components.
struct ImageEffectParameter {
    std::string_view name;  // a string literal: the GL backend caches locations by it
    std::array<float, 4> value{};
    int components = 1;
};

// A full-screen pass over a camera's finished image. A camera with effects draws
// its view into an image of its own first, then through each effect in turn into
// its rectangle of the screen; a camera without any draws straight to the screen.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    // A GLSL ES 3.00 fragment body without the version line. It reads the image as
    // `uniform sampler2D u_source` at `in vec2 v_uv` (0..1 over the camera's rectangle)
    // and writes `out vec4 o_color`. Programs are built once per distinct text.
    virtual std::string_view fragmentShader() const = 0;
    // This frame's uniform values, appended to `out`.
    virtual void parameters(std::vector<ImageEffectParameter>& out) const = 0;
};

}  // namespace engine
