/*
 * Maintains a tree of poses in which the local values are the source of truth and the world values
 * are derived on demand. Setters write local fields and mark the whole subtree stale; the next
 * read of a world value recomputes it through refresh(). World-space setters convert their input
 * into the parent's space first, then follow the same local path. Reparenting changes the parent
 * pointer and the child lists together, because both directions are walked.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

// Descends even into children that are already dirty: hasChanged_ may have been cleared on them
// while dirty_ was still set.
void Transform::markDirty() {
    dirty_ = true;
    hasChanged_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix refreshes the parent first, so a stale chain is rebuilt
        // from the top down.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quaternion& r) {
    localRotation_ = r.normalized();
    markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRotation_;
}

// Multiplies local scales axis by axis up the chain, uncached and without regard to rotation: x
// scales of 2 on the parent and 3 here give 6.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::scale(parent_->lossyScale(), localScale_);
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * r : r);
}

// Writes both fields before a single markDirty(), so the subtree is walked once instead of twice.
void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& r) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(p);
        localRotation_ = (parent_->rotation().inverse() * r).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = r.normalized();
    }
    markDirty();
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().multiplyVector(v);
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    // The limit is on the squared length, so a target closer than 1e-6 units leaves the rotation
    // as it is; such a short direction gives no usable heading.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(direction, worldUp));
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::angleAxis(degrees, axis));
    else
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    // The offset from the pivot is turned along with the rotation: at x = 3 with the pivot at x =
    // 1, half a turn about y ends at x = -1.
    setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::translate(const Vector3& delta, Space space) {
    // A Self delta is rotated but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    // Refusing itself and its descendants as parent keeps the tree free of cycles, which would
    // make the upward walks endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(*this))) return;
    // The world pose has to be read before the links change, since afterwards it would be computed
    // from the new parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    else owner_->detachFromRoots();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else owner_->attachToRoots();
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is zero takes the old world scale instead of dividing.
        localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
        setPositionAndRotation(p, r);
    } else {
        markDirty();
    }
    owner_->onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    // An empty path returns this transform. For "a/b" the first pass looks for "a" and leaves "b";
    // the first child with a matching name is taken, with no return to later ones of the same
    // name.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->object().name() == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself, because the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_->rootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after removal, so the upper limit is the end of the remaining list: with three
    // siblings, index 5 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

}  // namespace engine
