/*
 * Jumps a state's play time and lets events at exactly that time fire.
 */
#include "engine/animation/animation_state.h"

namespace engine {

void AnimationState::setTime(float seconds) {
    time_ = seconds;
    fresh_ = true;
}

}  // namespace engine
