#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/pose_bindings.h"

namespace engine {

// Where a frame's blend starts from: the rest pose (controller-driven objects: what no state
// animates goes back to rest), or what the targets hold now (clips played directly leave
// everything else alone).
enum class PoseBase { Rest, Current };

// Blends weighted clip samples into one pose, layer over layer, then writes it.
// Positions, scales and fields blend linearly; rotations are keyed as euler degrees,
// interpolated per component along a clip's keys, and blended between clips and layers
// as normalised quaternion sums (the shorter way round).
class PoseBlender {
public:
    void begin(const PoseBindings& bindings, PoseBase base);
    // Within a layer the weights share out the pose; whatever they leave below 1 keeps the pose beneath.
    void add(const AnimationClip& clip, const std::vector<int>& slots, float clipTime, float weight);
    // Lays the layer over the pose so far (override), by `layerWeight`.
    void endLayer(float layerWeight);
    // Rest-based frames write every slot; current-based frames only those some clip animated.
    void write(const PoseBindings& bindings) const;

private:
    struct Value {
        Vector3 vector;
        Quaternion rotation;
    };
    struct Sum {
        Vector3 vector;
        float x = 0, y = 0, z = 0, w = 0;  // rotation sum, not yet a unit quaternion
        float weight = 0;
    };

    PoseBase base_ = PoseBase::Rest;
    std::vector<Value> pose_;
    std::vector<Sum> layer_;
    std::vector<std::uint8_t> animated_;
    std::vector<std::uint8_t> rotation_;  // which slots blend as rotations
};

}  // namespace engine
