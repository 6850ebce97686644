/*
 * Runs a state machine per layer and writes the blended result to the object. prepare() copies the
 * controller's parameters and layers into run-time values, and calls by name go through it first,
 * so they work before onStart(). An update advances the layers, checks the stored parameter values
 * for transitions, then blends current and incoming states layer by layer, writes the pose and
 * sends the clip events. A layer is fading while its next.state is 0 or more.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation_assets.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

[[maybe_unused]] const bool animatorAssetsRegistered = registerAnimationAssets();

// An exit time below 1 on a looping state comes round every loop; otherwise it is reached once.
bool exitTimeReached(float exitTime, double fromNormalized, double toNormalized, bool loops) {
    // In these cases the test stays true as time moves on: 1.5 on a looping state is reached
    // halfway through the second pass.
    if (!loops || exitTime >= 1.0f) return toNormalized >= exitTime;
    // Within a loop the window stays open from the exit point to the loop's end: 2.85 passes an
    // exit time of 0.8.
    if (toNormalized - std::floor(toNormalized) >= exitTime) return true;
    // A long frame may jump over the exit point into the next loop.
    const double lastExit = std::floor(toNormalized - exitTime) + exitTime;
    return toNormalized >= exitTime && lastExit > fromNormalized;
}

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller_)
        .field("speed", &Animator::speed_)
        .field("unscaledTime", &Animator::unscaledTime_)
        .operation("setTrigger", &Animator::setTriggerNamed)
        .operation("play", &Animator::playNamed)
        .executionOrder(kExecutionOrder);
}

void Animator::setController(AssetRef<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Forces a rebuild at the next prepare(), even if the same controller is set again; parameters
    // and layers then start over.
    prepared_ = nullptr;
}

bool Animator::prepare() {
    const AnimatorController* c = controller_.get();
    if (!c) return false;
    if (prepared_ == c) return true;
    prepared_ = c;
    values_.clear();
    for (const AnimatorParameter& p : c->parameters) values_.push_back(p.initial);
    layers_.assign(c->layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].current.state = c->layers[i].defaultState;
        layers_[i].weight = c->layers[i].weight;
    }
    // Slots left from an earlier controller don't fit these states; bindPose() makes new ones.
    poseBound_ = false;
    return true;
}

void Animator::bindPose() {
    if (poseBound_) return;
    poseBound_ = true;
    bindings_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = prepared_->layers[i];
        layers_[i].stateSlots.clear();
        // A state without a clip gets an empty list, so stateSlots can be indexed by state number.
        for (const AnimatorState& s : layer.states)
            layers_[i].stateSlots.push_back(s.clip ? bindings_.bind(object(), *s.clip) : std::vector<int>{});
    }
}

int Animator::parameterOf(Name parameter, ParameterType type) {
    if (!prepare()) {
        reportNoController();
        return -1;
    }
    const int index = prepared_->findParameter(parameter);
    if (index < 0) {
        if (unknown_.first(parameter))
            log::warning("Animator on '", object().name(), "': no parameter '", parameter.str(), "' in ",
                         controller_.path);
        return -1;
    }
    const ParameterType actual = prepared_->parameters[index].type;
    // A Bool request accepts a Trigger, which is how getBool() reads one and setBool() can set it;
    // other types must match exactly.
    const bool fits = actual == type || (type == ParameterType::Bool && actual == ParameterType::Trigger);
    if (!fits) {
        if (unknown_.first(parameter))
            log::warning("Animator on '", object().name(), "': parameter '", parameter.str(), "' is a ",
                         parameterTypeName(actual), ", not a ", parameterTypeName(type));
        return -1;
    }
    return index;
}

void Animator::setFloat(Name parameter, float value) {
    // values_ runs parallel to the controller's parameters, so one index serves both; -1 leaves
    // the values alone.
    if (int i = parameterOf(parameter, ParameterType::Float); i >= 0) values_[i].f = value;
}
void Animator::setInteger(Name parameter, int value) {
    if (int i = parameterOf(parameter, ParameterType::Int); i >= 0) values_[i].i = value;
}
void Animator::setBool(Name parameter, bool value) {
    if (int i = parameterOf(parameter, ParameterType::Bool); i >= 0) values_[i].b = value;
}
void Animator::setTrigger(Name parameter) {
    if (int i = parameterOf(parameter, ParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::resetTrigger(Name parameter) {
    if (int i = parameterOf(parameter, ParameterType::Trigger); i >= 0) values_[i].b = false;
}
float Animator::getFloat(Name parameter) {
    const int i = parameterOf(parameter, ParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
int Animator::getInteger(Name parameter) {
    const int i = parameterOf(parameter, ParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
bool Animator::getBool(Name parameter) {
    const int i = parameterOf(parameter, ParameterType::Bool);
    return i >= 0 && values_[i].b;
}

void Animator::reportNoController() {
    if (unknown_.first(Name()))
        log::warning("Animator on '", object().name(), "' has no controller; its calls are ignored");
}

Animator::LayerRun* Animator::layerAt(int layer) {
    if (!prepare()) {
        reportNoController();
        return nullptr;
    }
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return &layers_[layer];
    // The number becomes a name so that unknown_ can keep track of bad layers as it does of bad
    // names.
    const Name label("layer " + std::to_string(layer));
    if (unknown_.first(label))
        log::warning("Animator on '", object().name(), "': no layer ", layer, " in ", controller_.path);
    return nullptr;
}

int Animator::stateOf(Name state, int layer) {
    // Callers run layerAt() first, which sets prepared_ and checks the layer index used here.
    const int index = prepared_->layers[layer].findState(state);
    if (index < 0 && unknown_.first(state))
        log::warning("Animator on '", object().name(), "': no state '", state.str(), "' in layer ", layer, " of ",
                     controller_.path);
    return index;
}

void Animator::play(Name state, int layer, float normalizedTime) {
    LayerRun* run = layerAt(layer);
    if (!run) return;
    const int index = stateOf(state, layer);
    if (index < 0) return;
    // Playback counts seconds: 0.5 of a 2 s state starts at 1 s. The true marks a fresh start, so
    // events at that time fire.
    run->current = {index, static_cast<double>(normalizedTime) * prepared_->layers[layer].states[index].length(), true};
    run->next.state = -1;
}

void Animator::crossFade(Name state, float seconds, int layer) {
    LayerRun* run = layerAt(layer);
    if (!run) return;
    const int index = stateOf(state, layer);
    if (index < 0) return;
    // Mid-fade, the fade goes on from whichever state shows more.
    if (run->next.state >= 0 && run->fadeElapsed * 2 >= run->fadeDuration) run->current = run->next;
    // At 0.25 s into a 0.4 s fade, 0.5 >= 0.4, so the incoming state has just become the current
    // one and next is free for the new target.
    run->next.state = -1;
    startFade(*run, index, seconds);
}

void Animator::startFade(LayerRun& run, int state, float seconds) {
    if (seconds <= 0) {
        run.current = {state, 0, true};
        run.next.state = -1;
        return;
    }
    // Only positive durations get here, so a layer with a next state has a fadeDuration that
    // onUpdate() can divide by.
    run.next = {state, 0, true};
    run.fadeElapsed = 0;
    run.fadeDuration = seconds;
}

AnimatorStateInfo Animator::info(const AnimatorLayer& layer, const Playback& playback) const {
    if (playback.state < 0) return {};
    const AnimatorState& s = layer.states[playback.state];
    return {s.name, static_cast<float>(playback.time / s.length()), s.length(), stateSpeed(s), s.loops()};
}

AnimatorStateInfo Animator::currentState(int layer) {
    LayerRun* run = layerAt(layer);
    return run ? info(prepared_->layers[layer], run->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::nextState(int layer) {
    LayerRun* run = layerAt(layer);
    return run ? info(prepared_->layers[layer], run->next) : AnimatorStateInfo{};
}

bool Animator::isInTransition(int layer) {
    LayerRun* run = layerAt(layer);
    return run && run->next.state >= 0;
}

float Animator::layerWeight(int layer) {
    LayerRun* run = layerAt(layer);
    return run ? run->weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (LayerRun* run = layerAt(layer)) run->weight = weight;
}

float Animator::stateSpeed(const AnimatorState& state) const {
    // A negative index means no multiplier. Speed 1.5, parameter 0.5 and animator speed 2 give
    // 1.5.
    const float multiplier = state.speedParameter >= 0 ? values_[state.speedParameter].f : 1.0f;
    return state.speed * multiplier * speed_;
}

void Animator::advance(const AnimatorLayer& layer, Playback& playback, float deltaSeconds) {
    const AnimatorState& s = layer.states[playback.state];
    const double from = playback.time;
    // Time moves on even without a clip, so exit times work there too.
    playback.time += static_cast<double>(deltaSeconds) * stateSpeed(s);
    if (s.clip) events_.collect(s.clip, from, playback.time, playback.fresh);
    playback.fresh = false;
}

bool Animator::conditionsHold(const StateTransition& t, double fromNormalized, double toNormalized, bool loops) const {
    if (t.hasExitTime && !exitTimeReached(t.exitTime, fromNormalized, toNormalized, loops)) return false;
    for (const TransitionCondition& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const bool isFloat = prepared_->parameters[c.parameter].type == ParameterType::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
            case ConditionMode::Equals:
                // Equality is on integers, with the threshold cut toward zero: 2.9 counts as 2.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
            case ConditionMode::True:
            case ConditionMode::Trigger:
                // Looking at a trigger doesn't use it up; take() clears it once the whole
                // transition holds.
                holds = v.b;
                break;
            case ConditionMode::False:
                holds = !v.b;
                break;
        }
        if (!holds) return false;
    }
    // With no exit time and no conditions, the transition holds at once.
    return true;
}

const StateTransition* Animator::firstTransition(const AnimatorLayer& layer, const LayerRun& run, double fromNormalized,
                                                 double toNormalized) const {
    const AnimatorState& current = layer.states[run.current.state];
    // Any-state transitions go first, and list order decides within each group.
    for (const StateTransition& t : layer.anyStateTransitions) {
        // Without this check, a condition that stays true would restart the state again and again.
        if (t.target == run.current.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t, fromNormalized, toNormalized, current.loops())) return &t;
    }
    for (const StateTransition& t : current.transitions)
        if (conditionsHold(t, fromNormalized, toNormalized, current.loops())) return &t;
    return nullptr;
}

void Animator::take(const StateTransition& t, LayerRun& run) {
    // Bool conditions keep their value. Layers share values_ and advance in order, so a trigger
    // used by layer 0 is already off for layer 1 in the same update.
    for (const TransitionCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) values_[c.parameter].b = false;
    startFade(run, t.target, t.duration);
}

void Animator::advanceLayer(std::size_t index, float deltaSeconds) {
    const AnimatorLayer& layer = prepared_->layers[index];
    LayerRun& run = layers_[index];
    const double length = layer.states[run.current.state].length();
    // Taken before advancing, so exitTimeReached() sees the whole stretch this frame covers.
    double fromNormalized = run.current.time / length;
    advance(layer, run.current, deltaSeconds);
    if (run.next.state >= 0) {
        advance(layer, run.next, deltaSeconds);
        run.fadeElapsed += deltaSeconds;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            run.next.state = -1;
            // The old state's start point means nothing for the new one, so the stretch shrinks to
            // a single point at its present time.
            fromNormalized = run.current.time / layer.states[run.current.state].length();
        }
    }
    // No transition is looked for in mid-fade; a trigger set meanwhile isn't used by this layer
    // before the fade ends.
    if (run.next.state >= 0) return;
    const double toNormalized = run.current.time / layer.states[run.current.state].length();
    // At most one transition starts per layer and update, and its target first advances on the
    // next update.
    if (const StateTransition* t = firstTransition(layer, run, fromNormalized, toNormalized)) take(*t, run);
}

void Animator::onStart() {
    if (prepare()) bindPose();
}

void Animator::onUpdate() {
    if (!prepare()) return;
    bindPose();
    const Clock& clock = object().world().clock();
    const float dt = unscaledTime_ ? clock.unscaledDeltaTime : clock.deltaTime;
    for (std::size_t i = 0; i < layers_.size(); ++i) advanceLayer(i, dt);

    blender_.begin(bindings_, PoseBase::Rest);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = prepared_->layers[i];
        const LayerRun& run = layers_[i];
        // Outside a fade the division is skipped, since fadeDuration may be 0. At 0.05 s of 0.2 s,
        // fade is 0.25: current weighs 0.75, next 0.25.
        const float fade = run.next.state >= 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 0.0f;
        for (const auto& [playback, weight] : {std::pair{&run.current, 1 - fade}, std::pair{&run.next, fade}}) {
            if (playback->state < 0) continue;
            const AnimatorState& s = layer.states[playback->state];
            if (s.clip)
                blender_.add(*s.clip, run.stateSlots[playback->state], s.clip->sampleTime(playback->time), weight);
        }
        // The base layer counts in full; a weight set on layer 0 is stored but not used here.
        blender_.endLayer(i == 0 ? 1.0f : run.weight);
    }
    blender_.write(bindings_);
    // Sent last, so a play() or setTrigger() called from an event can't change the layers while
    // they are being blended.
    events_.send(object());
}

ENGINE_REGISTER_COMPONENT(Animator);

}  // namespace engine
