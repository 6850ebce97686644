/*
 * Converts points between world, viewport and screen space, and manages the camera's rect, effects
 * and registration. The screen functions wrap the viewport ones and add the rect, which is stored
 * as fractions of the screen. worldToViewportPoint and viewportToWorldPoint undo each other, so a
 * change to the projection in one must be matched in the other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/internal/registry.h"

namespace engine {

// With several matching cameras, the first in the enabled list wins.
Camera* Camera::main() {
    for (Camera* c : render_detail::enabled<Camera>())
        if (c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::setRect(const ViewportRect& r) {
    rectOrigin_ = {r.x, r.y};
    rectSize_ = {r.width, r.height};
}

float Camera::pixelWidth() const { return rectSize_.x * static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return rectSize_.y * static_cast<float>(Screen::height()); }
// Falls back to 1 when the rect or screen has no height, which avoids dividing by zero.
float Camera::aspect() const {
    const float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1.0f;
}

void Camera::addImageEffect(ImageEffect& effect) {
    if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end()) effects_.push_back(&effect);
}

void Camera::removeImageEffect(const ImageEffect& effect) {
    effects_.erase(std::remove(effects_.begin(), effects_.end(), &effect), effects_.end());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale of the camera's object must not squash the view.
    return Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::perspective(fieldOfView_, aspect(), near_, far_); }

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().multiplyPoint3x4(world);
    const Matrix4x4 proj = projectionMatrix();
    // x and y of clip space over w (= view z) give the normalised device point.
    const float ndcX = proj(0, 0) * view.x / view.z, ndcY = proj(1, 1) * view.y / view.z;
    // Maps -1..1 to 0..1, so a point on the view axis lands at 0.5, 0.5.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, view.z};
}

// With rect x 0.5 and width 0.5 on a 1920-pixel-wide screen, viewport x 0.5 gives (0.5 + 0.25) *
// 1920 = 1440.
Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Vector3 v = worldToViewportPoint(world);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {(rectOrigin_.x + v.x * rectSize_.x) * w, (rectOrigin_.y + v.y * rectSize_.y) * h, v.z};
}

// Half the view height at distance z is tan(fov / 2) * z: at 60 degrees and z 10, viewport y 1
// lies about 5.77 above the axis. Object scale is left out, matching worldToCameraMatrix.
Vector3 Camera::viewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView_ * mathf::deg2Rad * 0.5f);
    const float z = viewport.z;
    const Vector3 view{(viewport.x * 2 - 1) * tanHalf * aspect() * z, (viewport.y * 2 - 1) * tanHalf * z, z};
    return transform().position() + transform().rotation() * view;
}

// Undoes the rect mapping: 1440 of 1920 is 0.75, and (0.75 - 0.5) / 0.5 gives back 0.5.
Vector2 Camera::screenToViewport(const Vector2& screen) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {(screen.x / w - rectOrigin_.x) / rectSize_.x, (screen.y / h - rectOrigin_.y) / rectSize_.y};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    const Vector2 v = screenToViewport({screen.x, screen.y});
    return viewportToWorldPoint({v.x, v.y, screen.z});
}

// Lines of sight meet at the camera position, so the offset from there to the near-plane point
// gives the direction. This needs a near distance other than 0.
Ray Camera::viewportPointToRay(const Vector2& viewport) const {
    const Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, near_});
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::screenPointToRay(const Vector2& screen) const { return viewportPointToRay(screenToViewport(screen)); }

void Camera::onEnable() { render_detail::join(this); }
void Camera::onDisable() { render_detail::leave(this); }

void Camera::describe(TypeBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView_)
        .field("nearClipPlane", &Camera::near_)
        .field("farClipPlane", &Camera::far_)
        .field("viewportOrigin", &Camera::rectOrigin_)
        .field("viewportSize", &Camera::rectSize_)
        .field("depth", &Camera::depth_)
        .field("clearFlags", &Camera::clear_)
        .field("backgroundColor", &Camera::background_)
        .field("cullingMask", &Camera::cullingMask_);
}

// On a screen 1080 pixels high, a pointer y of 100 becomes 980.
Vector2 screenFromPointer(const Vector2& pointer) {
    return {pointer.x, static_cast<float>(Screen::height()) - pointer.y};
}

}  // namespace engine
