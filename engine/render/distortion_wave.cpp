#include "engine/render/distortion_wave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// Each pixel samples the picture a little toward the centre, by how deep it lies in the
// ring (a smooth bump across the band), so the ring seems to push the world outward.
// Distances are in viewport heights: x is stretched by the aspect to keep the ring round.
constexpr std::string_view kShader = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_center;
uniform float u_radius;
uniform float u_width;
uniform float u_strength;
uniform float u_aspect;
void main() {
    vec2 d = v_uv - u_center;
    d.x *= u_aspect;
    float r = length(d);
    float band = 1.0 - clamp(abs(r - u_radius) / max(u_width, 1e-4), 0.0, 1.0);
    vec2 push = r > 1e-5 ? d / r * (u_strength * band * band * (3.0 - 2.0 * band)) : vec2(0.0);
    push.x /= u_aspect;
    o_color = texture(u_source, v_uv - push);
}
)";

}  // namespace

void DistortionWave::describe(TypeBuilder<DistortionWave>& t) {
    t.field("duration", &DistortionWave::duration)
        .field("radius", &DistortionWave::radius)
        .field("width", &DistortionWave::width)
        .field("strength", &DistortionWave::strength);
}

void DistortionWave::onEnable() {
    elapsed_ = 0;
    camera_ = Camera::main();
    if (camera_) camera_->addImageEffect(*this);
}

void DistortionWave::onDisable() {
    if (camera_) camera_->removeImageEffect(*this);
    camera_.reset();
}

// A level whose camera came after the wave (or changed) gets the wave on its new one.
void DistortionWave::onUpdate() {
    elapsed_ += Time::deltaTime();
    Camera* main = Camera::main();
    if (main == camera_.get()) return;
    if (camera_) camera_->removeImageEffect(*this);
    camera_ = main;
    if (camera_) camera_->addImageEffect(*this);
}

DistortionWave::Shape DistortionWave::shape() const {
    Shape s;
    const Camera* camera = camera_.get();
    if (!camera || duration <= 0 || elapsed_ >= duration) return s;
    const Vector3 at = camera->worldToViewportPoint(transform().position());
    if (at.z <= camera->nearClipPlane()) return s;
    const float t = elapsed_ / duration;
    const float viewHeight = 2 * at.z * std::tan(camera->fieldOfView() * 0.5f * mathf::deg2Rad);
    s.center = {at.x, at.y};
    // Fast at first and slowing, as a blast's front does.
    s.radius = radius * (1 - (1 - t) * (1 - t)) / viewHeight;
    s.width = std::max(s.radius * width, 1e-4f);
    s.strength = strength * (1 - t);
    return s;
}

std::string_view DistortionWave::fragmentShader() const { return kShader; }

void DistortionWave::parameters(std::vector<ImageEffectParameter>& out) const {
    const Shape s = shape();
    const float aspect = camera_ ? camera_->aspect() : 1;
    out.push_back({"u_center", {s.center.x, s.center.y, 0, 0}, 2});
    out.push_back({"u_radius", {s.radius, 0, 0, 0}, 1});
    out.push_back({"u_width", {s.width, 0, 0, 0}, 1});
    out.push_back({"u_strength", {s.strength, 0, 0, 0}, 1});
    out.push_back({"u_aspect", {aspect, 0, 0, 0}, 1});
}

}  // namespace engine
