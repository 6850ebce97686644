/*
 * Mixes weighted clip samples into one pose per frame, with one entry per binding slot. begin()
 * comes first, as it sizes the arrays and fills in the starting pose. add() gathers samples in
 * layer_, endLayer() folds those sums into pose_ and empties them for the next layer, and write()
 * hands the result to the bindings. The slot table must not change between begin() and write(),
 * because the arrays are matched to it by index.
 */
#include "engine/animation/pose_blender.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation, so b's share is negated when the two lie on opposite sides;
    // otherwise the blend would go the long way round.
    const float sb = Quaternion::dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

// Quaternion::euler written out: the same yaw * pitch * roll, without normalising three axes.
Quaternion eulerRotation(const Vector3& degrees) {
    const float h = mathf::deg2Rad * 0.5f;
    const float sx = std::sin(degrees.x * h), cx = std::cos(degrees.x * h);
    const float sy = std::sin(degrees.y * h), cy = std::cos(degrees.y * h);
    const float sz = std::sin(degrees.z * h), cz = std::cos(degrees.z * h);
    // This is yaw * pitch; the return line multiplies it by roll, whose x and y parts are zero.
    const float ax = cy * sx, ay = sy * cx, az = -sy * sx, aw = cy * cx;
    return {ax * cz + ay * sz, ay * cz - ax * sz, aw * sz + az * cz, aw * cz - az * sz};
}

}  // namespace

void PoseBlender::begin(const PoseBindings& bindings, PoseBase base) {
    const std::size_t n = bindings.size();
    base_ = base;
    pose_.resize(n);
    layer_.assign(n, Sum{});
    animated_.assign(n, 0);
    rotation_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Remembered here so that endLayer() can pick the blend without the bindings.
        rotation_[i] = bindings.slot(i).property == AnimatedProperty::Rotation;
        if (base == PoseBase::Rest)
            pose_[i] = {bindings.slot(i).restVector, bindings.slot(i).restRotation};
        else
            pose_[i] = {bindings.currentVector(i), bindings.currentRotation(i)};
    }
}

void PoseBlender::add(const AnimationClip& clip, const std::vector<int>& slots, float clipTime, float weight) {
    // A clip without weight leaves its slots untouched, so they don't count as animated either.
    if (weight <= 0.0f) return;
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        const int slot = slots[c];
        if (slot < 0) continue;
        const ClipCurve& curve = clip.curves[c];
        const Vector3 value = curve.curve.evaluate(clipTime);
        Sum& sum = layer_[slot];
        // Counts the plain weight even when the quaternion below is added with its sign flipped.
        sum.weight += weight;
        if (curve.property != AnimatedProperty::Rotation) {
            sum.vector += value * weight;
            continue;
        }
        const Quaternion q = eulerRotation(value);
        // Keep every summand on the pose's side of the sphere, or opposite signs would cancel out.
        const float w = Quaternion::dot(q, pose_[slot].rotation) < 0.0f ? -weight : weight;
        sum.x += q.x * w;
        sum.y += q.y * w;
        sum.z += q.z * w;
        sum.w += q.w * w;
    }
}

void PoseBlender::endLayer(float layerWeight) {
    layerWeight = std::clamp(layerWeight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < layer_.size(); ++i) {
        Sum& sum = layer_[i];
        if (sum.weight <= 0.0f) continue;
        Value& below = pose_[i];
        // Weights above 1 are scaled down to a total of 1, and weights below 1 are filled up from
        // the pose beneath. Two clips at 0.75 sum to 1.5, so scale is 1/1.5 and rest 0; 0.25 and
        // 0.5 sum to 0.75, so scale is 1 and rest 0.25.
        const float scale = sum.weight > 1.0f ? 1.0f / sum.weight : 1.0f;
        const float rest = sum.weight > 1.0f ? 0.0f : 1.0f - sum.weight;
        if (rotation_[i]) {
            const Quaternion& b = below.rotation;
            const Quaternion layered = Quaternion{sum.x * scale + b.x * rest, sum.y * scale + b.y * rest,
                                                  sum.z * scale + b.z * rest, sum.w * scale + b.w * rest}
                                           .normalized();
            below.rotation = layerWeight >= 1.0f ? layered : nlerp(b, layered, layerWeight);
        } else {
            const Vector3 layered = sum.vector * scale + below.vector * rest;
            below.vector = Vector3::lerpUnclamped(below.vector, layered, layerWeight);
        }
        animated_[i] = 1;
        sum = Sum{};
    }
}

void PoseBlender::write(const PoseBindings& bindings) const {
    for (std::size_t i = 0; i < pose_.size(); ++i)
        if (base_ == PoseBase::Rest || animated_[i]) bindings.write(i, pose_[i].vector, pose_[i].rotation);
}

}  // namespace engine
