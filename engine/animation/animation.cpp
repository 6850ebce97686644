/*
 * Plays clips by name on one object and blends their curves into its pose. prepare() turns the
 * clip fields into a list of states, and calls such as play() and crossFade() just set a state's
 * time, weight and fade. onUpdate() does the rest once per frame: it advances the playing states,
 * blends them, writes the pose, stops the states that ended and then sends the events passed.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/animation/animation_assets.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

[[maybe_unused]] static const bool animationAssetsRegistered = registerAnimationAssets();

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip_)
        .field("clips", &Animation::clips_)
        .field("playAutomatically", &Animation::playAutomatically_)
        .operation("play", &Animation::playNamed)
        .operation("stop", &Animation::stopAll)
        .executionOrder(kExecutionOrder);
}

void Animation::prepare() {
    if (prepared_) return;
    // Set before the loop because addClip() calls prepare() itself; set later, the two would
    // recurse without end.
    prepared_ = true;
    for (const auto& ref : clips_)
        if (ref) addClip(ref.asset);
    // The automatic clip may also be listed in clips_; comparing asset pointers keeps it from
    // getting a second state.
    if (clip_ && std::none_of(states_.begin(), states_.end(), [&](const auto& s) { return s->clip_ == clip_.asset; }))
        addClip(clip_.asset);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    prepare();
    if (!clip) return;
    auto state = std::make_unique<AnimationState>();
    state->name_ = Name(clip->name);
    // Both reads of the clip come before the move on the next line, which empties the pointer.
    state->slots_ = bindings_.bind(object(), *clip);
    state->clip_ = std::move(clip);
    states_.push_back(std::move(state));
}

AnimationState* Animation::find(Name name) {
    prepare();
    // The first match wins, so a name shared by two clips means the one added earlier.
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    if (unknown_.first(name)) log::warning("Animation on '", object().name(), "': no clip named '", name.str(), "'");
    return nullptr;
}

AnimationState* Animation::state(Name name) { return find(name); }

bool Animation::play(Name name) {
    AnimationState* target = find(name);
    if (!target) return false;
    for (const auto& s : states_)
        if (s.get() != target) stopState(*s);
    // A clip already playing keeps its time, even in mid-fade; a new start is marked fresh so
    // events at time 0 fire.
    if (!target->playing_) {
        target->playing_ = true;
        target->time_ = 0;
        target->fresh_ = true;
    }
    target->weight_ = target->targetWeight_ = 1;
    target->fadePerSecond_ = 0;
    return true;
}

bool Animation::crossFade(Name name, float seconds) {
    if (seconds <= 0) return play(name);
    AnimationState* target = find(name);
    if (!target) return false;
    for (const auto& s : states_) {
        if (s.get() == target || !s->playing_) continue;
        s->targetWeight_ = 0;
        // The rate comes from the present weight, so fades of any weight end together: 0.6 over
        // 0.3 s falls by 2 per second.
        s->fadePerSecond_ = s->weight_ / seconds;
    }
    if (!target->playing_) {
        target->playing_ = true;
        target->time_ = 0;
        target->fresh_ = true;
        target->weight_ = 0;
    }
    target->targetWeight_ = 1;
    target->fadePerSecond_ = (1 - target->weight_) / seconds;
    return true;
}

void Animation::rewind(Name name) {
    if (AnimationState* s = find(name)) s->setTime(0);
}

void Animation::stop() {
    prepare();
    for (const auto& s : states_) stopState(*s);
}

void Animation::stop(Name name) {
    if (AnimationState* s = find(name)) stopState(*s);
}

bool Animation::isPlaying() {
    prepare();
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::isPlaying(Name name) {
    AnimationState* s = find(name);
    return s && s->playing_;
}

void Animation::stopState(AnimationState& s) {
    s.playing_ = false;
    s.time_ = 0;
    s.weight_ = s.targetWeight_ = 0;
    s.fadePerSecond_ = 0;
    s.fresh_ = false;
}

void Animation::onStart() {
    prepare();
    // Another component may have started a clip before this onStart(); that choice stands.
    if (!playAutomatically_ || isPlaying()) return;
    const AnimationClip* first = clip_ ? clip_.get() : (states_.empty() ? nullptr : &states_.front()->clip());
    if (first) play(Name(first->name));
}

void Animation::advance(AnimationState& s, float deltaSeconds) {
    const double from = s.time_;
    s.time_ += static_cast<double>(deltaSeconds) * s.speed_;
    if (s.fadePerSecond_ > 0) {
        const float step = s.fadePerSecond_ * deltaSeconds;
        // min and max stop the step at the target, so the equality test below is exact.
        s.weight_ = s.targetWeight_ > s.weight_ ? std::min(s.targetWeight_, s.weight_ + step)
                                                : std::max(s.targetWeight_, s.weight_ - step);
        if (s.weight_ == s.targetWeight_) {
            s.fadePerSecond_ = 0;
            // Only queued here, as onUpdate() still blends the state this frame. Being queued
            // twice changes nothing, since stopState() gives the same result again.
            if (s.targetWeight_ == 0) finished_.push_back(&s);
        }
    }
    events_.collect(s.clip_, from, s.time_, s.fresh_);
    s.fresh_ = false;
    // A clip played once shows its last frame, then lets go.
    if (s.clip_->wrapMode == WrapMode::Once && s.time_ >= s.clip_->length) finished_.push_back(&s);
}

void Animation::onUpdate() {
    prepare();
    const float dt = object().world().clock().deltaTime;
    finished_.clear();
    bool any = false;
    for (const auto& s : states_) {
        if (!s->playing_) continue;
        advance(*s, dt);
        any = true;
    }
    if (!any) return;
    blender_.begin(bindings_, PoseBase::Current);
    for (const auto& s : states_)
        if (s->playing_) blender_.add(*s->clip_, s->slots_, s->clip_->sampleTime(s->time_), s->weight_);
    blender_.endLayer(1);
    blender_.write(bindings_);
    // Stopping comes before sending, so a clip that an event's operation starts again is not
    // stopped by this loop.
    for (AnimationState* s : finished_) stopState(*s);
    events_.send(object());
}

ENGINE_REGISTER_COMPONENT(Animation);

}  // namespace engine
