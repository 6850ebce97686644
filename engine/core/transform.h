/*
 * Declares a node of the scene tree together with the conversions between its own space and the
 * world. Reads of world values are const yet may update the mutable cache, which the setters
 * invalidate for the node and everything below it. The small inline helpers are built on a few
 * primitives, so the caching and parent handling stay in one place. Nodes refer to each other and
 * to their owner by raw pointer and own none of them.
 */
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Object;

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, with the world values
// cached until this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    // Not copyable, because the parent and the children hold this object's address and a copy
    // would not be linked into their lists.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& r);
    void setLocalScale(const Vector3& s);
    // Euler angles are not stored; they are converted to a quaternion here and derived again on
    // reading, so the angles read back may differ from those set.
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Quaternion::euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& r);
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& direction) { setRotation(Quaternion::lookRotation(direction)); }

    // The reference points at the cache, so its contents change with a later refresh; copy the
    // matrix to keep an old pose.
    const Matrix4x4& localToWorldMatrix() const;
    // Inverted anew on each call; keep the result when converting many points.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(const Vector3& p) const;
    // Directions keep their length and ignore scale; vectors are scaled.
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return rotation().inverse() * d; }
    Vector3 transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }
    Vector3 inverseTransformVector(const Vector3& v) const;

    void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void translate(const Vector3& delta, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // Keeping the world pose is the default, as when a designer drags an object under another.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    // The index is not checked and must be below childCount().
    Transform* child(std::size_t index) const { return children_[index]; }
    // This is the live list: reparenting or reordering a child while iterating over it invalidates
    // the iterators, so copy it first.
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'; inactive children count.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Passes the full count, one past the last index, and relies on the clamp in
    // setSiblingIndex(): with three children, 3 becomes 2. For a root the call has no effect.
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

    // Set on any change of this transform or an ancestor; whoever consumes it clears it.
    bool hasChanged() const { return hasChanged_; }
    // Leaves the cache alone: this flag is for outside observers, while dirty_ decides on
    // recomputation.
    void setHasChanged(bool changed) { hasChanged_ = changed; }

private:
    friend class Object;
    // World unlinks destroyed objects by editing parent_ and children_ directly.
    friend class World;
    void markDirty();
    void refresh() const;

    Object* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    // The setters normalize what they store here, which keeps repeated multiplication from
    // drifting away from unit length.
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    bool hasChanged_ = true;

    // While set, the two cached values below are stale and must be read only after refresh().
    mutable bool dirty_ = true;
    mutable Matrix4x4 world_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_;
};

}  // namespace engine
