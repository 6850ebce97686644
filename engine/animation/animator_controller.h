#pragma once
// The state machines an Animator runs: parameters, layers of states, and the transitions
// between them. Loaded from content/animation/<Name>.controller.json (see controller_loader.h).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/name.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };
// As controller files and log lines name it: "float", "int", "bool", "trigger".
std::string_view parameterTypeName(ParameterType type);

struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
};

struct AnimatorParameter {
    Name name;
    ParameterType type = ParameterType::Float;
    ParameterValue initial;
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct StateTransition {
    int target = 0;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float duration = 0;                // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    Name name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state that only keeps time
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::vector<StateTransition> transitions;

    float length() const { return clip ? clip->length : 1.0f; }
    bool loops() const { return clip && clip->loops(); }
};

struct AnimatorLayer {
    Name name;
    float weight = 1;  // the base layer always counts fully
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<StateTransition> anyStateTransitions;

    int findState(Name stateName) const;
};

class AnimatorController : public Asset {
public:
    static constexpr std::string_view assetType = "animatorController";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // at least one

    int findParameter(Name parameterName) const;
};

}  // namespace engine
