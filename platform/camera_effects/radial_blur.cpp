#include "platform/camera_effects/radial_blur.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace platform {

ENGINE_REGISTER_COMPONENT(RadialBlur);

namespace {

// Every tap weighs the same, so a pixel becomes the average of the picture along
// its streak. At the centre the streak has no length: the pixel stays as it was.
// The taps start a little further along from pixel to pixel (a fixed noise of
// the screen position), so thin bright things leave a streak, not a row of copies.
constexpr std::string_view kShader = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_center;
uniform float u_strength;
uniform float u_width;
const int kTaps = 12;
void main() {
    vec4 sharp = texture(u_source, v_uv);
    vec2 toCentre = u_center - v_uv;
    float r = length(toCentre * 2.0);  // 1 at the middle of each edge
    float amount = clamp(u_strength * r * r, 0.0, 1.0);
    float jitter = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec4 streak = vec4(0.0);
    for (int i = 0; i < kTaps; ++i)
        streak += texture(u_source, v_uv + toCentre * (u_width * (float(i) + jitter) / float(kTaps)));
    o_color = mix(sharp, streak / float(kTaps), amount);
}
)";

}  // namespace

void RadialBlur::describe(engine::TypeBuilder<RadialBlur>& t) {
    t.field("blurStrength", &RadialBlur::blurStrength)
        .field("blurWidth", &RadialBlur::blurWidth)
        .field("center", &RadialBlur::center);
}

void RadialBlur::onEnable() {
    camera_ = object().getComponent<engine::Camera>();
    if (camera_) camera_->addImageEffect(*this);
}

void RadialBlur::onDisable() {
    if (camera_) camera_->removeImageEffect(*this);
    camera_.reset();
}

std::string_view RadialBlur::fragmentShader() const { return kShader; }

void RadialBlur::parameters(std::vector<engine::ImageEffectParameter>& out) const {
    out.push_back({"u_center", {center.x, center.y, 0, 0}, 2});
    out.push_back({"u_strength", {blurStrength, 0, 0, 0}, 1});
    out.push_back({"u_width", {blurWidth, 0, 0, 0}, 1});
}

}  // namespace platform
