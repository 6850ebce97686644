#pragma once
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Component;
class Object;

// One animated value below an animated object, shared by every clip that animates it.
struct PoseSlot {
    AnimatedProperty property = AnimatedProperty::Position;
    Ref<Object> target;         // weak: a destroyed child only drops out of the pose
    Ref<Component> fieldOwner;  // Field slots
    Vector3* field = nullptr;
    Vector3 restVector;  // the value found when the slot was bound
    Quaternion restRotation;
};

// Resolves clip curves to the values they drive, once, so a frame only samples and writes.
class PoseBindings {
public:
    void clear() { slots_.clear(); }
    // The slot of each curve of the clip, -1 where its target is missing (said once, here).
    std::vector<int> bind(Object& root, const AnimationClip& clip);

    std::size_t size() const { return slots_.size(); }
    const PoseSlot& slot(std::size_t i) const { return slots_[i]; }
    // The value the slot's target holds now; the rest value once the target is gone.
    Vector3 currentVector(std::size_t i) const;
    Quaternion currentRotation(std::size_t i) const;
    // Skipped when the target is gone.
    void write(std::size_t i, const Vector3& value, const Quaternion& rotation) const;

private:
    int slotFor(Object& root, const AnimationClip& clip, const ClipCurve& curve);

    std::vector<PoseSlot> slots_;
};

}  // namespace engine
