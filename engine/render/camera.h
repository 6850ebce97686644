#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class ImageEffect;

enum class CameraClear { Skybox, SolidColor, DepthOnly };

template <>
struct EnumNames<CameraClear> {
    static constexpr EnumEntry entries[] = {{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}};
};

// Part of the screen, each value 0..1 of its width or height, from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// A perspective view from the object's position along its forward axis.
//
// Screen points are pixels of the Screen with the origin at the BOTTOM left (y up),
// as viewport points are (0..1, bottom left). The input layer reports pointers with
// the origin at the top left: pass them through screenFromPointer() first.
// A point's z, in and out, is its distance in metres in front of the camera.
class Camera : public Component {
public:
    // The enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void setNearClipPlane(float metres) { near_ = metres; }
    void setFarClipPlane(float metres) { far_ = metres; }
    ViewportRect rect() const { return {rectOrigin_.x, rectOrigin_.y, rectSize_.x, rectSize_.y}; }
    void setRect(const ViewportRect& r);
    // Higher depth draws later, over lower ones.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear clear) { clear_ = clear; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& color) { background_ = color; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const { return (cullingMask_ >> layer) & 1; }

    // Screen pixels the camera's rect covers, and their aspect.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // Full-screen passes over the camera's image, in the order they were added. The
    // caller keeps each alive and removes it before it goes.
    const std::vector<ImageEffect*>& imageEffects() const { return effects_; }
    void addImageEffect(ImageEffect& effect);  // once: adding it again changes nothing
    void removeImageEffect(const ImageEffect& effect);

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point.
    Ray viewportPointToRay(const Vector2& viewport) const;
    Ray screenPointToRay(const Vector2& screen) const;

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<Camera>& b);

private:
    Vector2 screenToViewport(const Vector2& screen) const;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Vector2 rectOrigin_;
    Vector2 rectSize_ = Vector2::one();
    float depth_ = 0;
    CameraClear clear_ = CameraClear::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    std::vector<ImageEffect*> effects_;
};

// A pointer position from the input layer (top-left origin) as a screen point (bottom-left origin).
Vector2 screenFromPointer(const Vector2& pointer);

}  // namespace engine
