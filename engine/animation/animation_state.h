#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/name.h"

namespace engine {

// One clip of an Animation component and how it is playing: animation.state("CamJump")->setSpeed(2).
class AnimationState {
public:
    Name name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }
    bool isPlaying() const { return playing_; }

    // Seconds since the clip started, counting every loop. Setting it jumps: the events skipped do not fire.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    // time / length: 1.3 is 30 % into the second pass.
    float normalizedTime() const { return static_cast<float>(time_ / clip_->length); }
    void setNormalizedTime(float t) { setTime(t * clip_->length); }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float weight() const { return weight_; }
    void setWeight(float weight) { weight_ = weight; }

private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> clip_;
    Name name_;
    std::vector<int> slots_;
    double time_ = 0;
    float speed_ = 1;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadePerSecond_ = 0;  // 0: the weight holds
    bool playing_ = false;
    bool fresh_ = false;  // events at the start time still to fire
};

}  // namespace engine
