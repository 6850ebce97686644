/*
 * Builds an AnimatorController from JSON text, turning the names in it into indexes and reporting
 * its faults together. ControllerReader works in a fixed order: parameters first, then each layer,
 * with a layer's state names entered before the states' clips and transitions. That order lets
 * conditions look up parameters, and transitions look up states, including ones further down.
 * Faults go into one shared list while reading carries on where it can, and
 * parseAnimatorController returns the controller only when that list is empty. Clips are fetched
 * through the asset store as the states are read.
 */
#include "engine/animation/controller_loader.h"

#include "engine/animation/internal/json_scope.h"
#include "engine/content/content_root.h"
#include "engine/content/json_document.h"
#include "engine/core/asset.h"

namespace engine {
namespace {

using animation_json::JsonScope;
using nlohmann::json;

struct ModeName {
    std::string_view name;
    ConditionMode mode;
};
// The spellings accepted as a condition's "mode". The message in readCondition lists them by hand,
// so a new entry has to be added there too.
constexpr ModeName kModes[] = {{"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
                               {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual},
                               {"true", ConditionMode::True},       {"false", ConditionMode::False},
                               {"trigger", ConditionMode::Trigger}};

// Equality is for ints only, so "equals" on a float parameter is refused. A trigger answers to
// "trigger" but not to "true", although both kinds keep their value in the same bool.
bool modeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == ParameterType::Int;
        case ConditionMode::True:
        case ConditionMode::False:
            return type == ParameterType::Bool;
        case ConditionMode::Trigger:
            return type == ParameterType::Trigger;
    }
    return false;
}

// Reads one controller. The error list is held by reference and must outlive the reader;
// controller_ points at the object read() is building and does not own it.
class ControllerReader {
public:
    ControllerReader(const std::filesystem::path& file, std::vector<std::string>& errors)
        : folder_(file.parent_path()), errors_(errors) {}

    std::shared_ptr<AnimatorController> read(const json& root) {
        JsonScope scope(root, "", errors_);
        scope.allowOnly({"parameters", "layers"});
        auto controller = std::make_shared<AnimatorController>();
        controller_ = controller.get();
        // Parameters come before layers because conditions and speedParameter store indexes into
        // this list, which no longer changes once layers are read.
        const json& parameters = scope.list("parameters", false);
        for (std::size_t i = 0; i < parameters.size(); ++i)
            readParameter(scope.child(parameters[i], "parameter " + std::to_string(i)));
        const json& layers = scope.list("layers", true);
        if (scope.valid() && scope.has("layers") && layers.empty()) scope.fail("'layers': needs at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i) readLayer(scope.child(layers[i], "layer " + std::to_string(i)));
        return controller;
    }

private:
    void readParameter(JsonScope scope) {
        if (!scope.valid()) return;
        scope.allowOnly({"name", "type", "default"});
        AnimatorParameter p;
        auto name = scope.text("name");
        if (!name) return scope.fail("missing 'name'");
        // findParameter looks up by name alone, so names must be unique. A parameter with a bad
        // type is not added either, and a condition naming it is then reported as unknown too.
        if (controller_->findParameter(Name(*name)) >= 0) return scope.fail("a second parameter named '" + *name + "'");
        p.name = Name(*name);
        auto type = scope.text("type").value_or("");
        if (type == "float") {
            p.type = ParameterType::Float;
            p.initial.f = scope.number("default", 0.0f);
        } else if (type == "int") {
            p.type = ParameterType::Int;
            p.initial.i = static_cast<int>(scope.number("default", 0.0f));
        } else if (type == "bool") {
            p.type = ParameterType::Bool;
            p.initial.b = scope.flag("default", false);
        } else if (type == "trigger") {
            p.type = ParameterType::Trigger;
            // A trigger shares the bool slot, so a default of true starts it set.
            p.initial.b = scope.flag("default", false);
        } else {
            return scope.fail("parameter '" + *name + "': 'type' must be float, int, bool or trigger");
        }
        controller_->parameters.push_back(p);
    }

    void readLayer(JsonScope scope) {
        if (!scope.valid()) return;
        scope.allowOnly({"name", "weight", "defaultState", "states", "anyStateTransitions"});
        AnimatorLayer layer;
        // An unnamed layer is numbered by the layers accepted so far, so the first becomes "Layer
        // 0".
        const std::string name = scope.text("name").value_or("Layer " + std::to_string(controller_->layers.size()));
        layer.name = Name(name);
        // The first layer is the base and counts fully, so a weight given for it is allowed but
        // not used.
        layer.weight = controller_->layers.empty() ? 1.0f : scope.number("weight", 1.0f);
        const std::string place = "layer '" + name + "'";
        const json& states = scope.list("states", true);
        if (scope.valid() && scope.has("states") && states.empty()) scope.fail("'states': needs at least one state");
        // Names first: transitions may point at states further down.
        for (std::size_t i = 0; i < states.size(); ++i) {
            JsonScope state = scope.child(states[i], place + " state " + std::to_string(i));
            if (!state.valid()) continue;
            auto stateName = state.text("name");
            // A nameless or repeated state is still added, to keep layer.states in step with the
            // JSON list; the second pass pairs the two by index.
            if (!stateName) {
                state.fail("missing 'name'");
                stateName = "";
            } else if (layer.findState(Name(*stateName)) >= 0) {
                state.fail("a second state named '" + *stateName + "'");
            }
            layer.states.push_back({Name(*stateName), nullptr, 1, -1, {}});
        }
        // A skipped entry leaves fewer states than list entries. With entry 1 of 3 skipped, index
        // 1 would pair that entry with the state made from entry 2, so the layer is given up here.
        if (layer.states.size() != states.size()) return;
        for (std::size_t i = 0; i < states.size(); ++i)
            readState(scope.child(states[i], place + " state '" + layer.states[i].name.str() + "'"), layer,
                      layer.states[i]);
        if (auto initial = scope.text("defaultState")) {
            layer.defaultState = layer.findState(Name(*initial));
            if (layer.defaultState < 0) {
                scope.fail("'defaultState': no state named '" + *initial + "' in " + place);
                // Index 0 keeps a negative index out of the layer; the fault just recorded already
                // bars the controller from being returned.
                layer.defaultState = 0;
            }
        }
        const json& any = scope.list("anyStateTransitions", false);
        for (std::size_t i = 0; i < any.size(); ++i) {
            JsonScope t = scope.child(any[i], place + " any-state transition " + std::to_string(i));
            if (auto transition = readTransition(t, layer, true)) layer.anyStateTransitions.push_back(*transition);
        }
        controller_->layers.push_back(std::move(layer));
    }

    // Fills in a state that readLayer's first pass entered. The state refers into layer.states, so
    // nothing here may add to that list: growth could move the states and leave the reference
    // dangling.
    void readState(JsonScope scope, const AnimatorLayer& layer, AnimatorState& state) {
        scope.allowOnly({"name", "clip", "speed", "speedParameter", "transitions"});
        state.speed = scope.number("speed", 1.0f);
        if (auto clip = scope.text("clip")) state.clip = loadClip(scope, *clip);
        if (auto multiplier = scope.text("speedParameter")) {
            state.speedParameter = controller_->findParameter(Name(*multiplier));
            // The index is tested first so that -1 is not used on the parameter list.
            if (state.speedParameter < 0 ||
                controller_->parameters[state.speedParameter].type != ParameterType::Float) {
                scope.fail("'speedParameter': no float parameter named '" + *multiplier + "'");
                state.speedParameter = -1;
            }
        }
        const json& transitions = scope.list("transitions", false);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            JsonScope t = scope.child(transitions[i], scope.place() + " transition " + std::to_string(i));
            if (auto transition = readTransition(t, layer, false)) state.transitions.push_back(*transition);
        }
    }

    // A null result, whether from a failed load or from an asset of another type, is recorded as a
    // fault.
    std::shared_ptr<const AnimationClip> loadClip(JsonScope& scope, const std::string& path) {
        // A clip beside the controller first, then the path from the asset roots.
        const std::string beside = AssetStore::nameOf(folder_ / path);
        // The name beside the controller is used only if the store can locate it; otherwise the
        // path goes to load as written.
        const std::string located = !beside.empty() && !AssetStore::locate(beside).empty() ? beside : path;
        std::string error;
        auto clip =
            std::dynamic_pointer_cast<const AnimationClip>(AssetStore::load(AnimationClip::assetType, located, error));
        if (!clip) scope.fail("'clip': \"" + path + "\" failed to load: " + error);
        return clip;
    }

    // Serves both kinds of transition; only the any-state kind may carry canTransitionToSelf.
    // Faults clear `complete` instead of ending the read, so the remaining keys are checked too.
    std::optional<StateTransition> readTransition(JsonScope& scope, const AnimatorLayer& layer, bool fromAnyState) {
        if (!scope.valid()) return std::nullopt;
        if (fromAnyState)
            scope.allowOnly({"to", "duration", "exitTime", "conditions", "canTransitionToSelf"});
        else
            scope.allowOnly({"to", "duration", "exitTime", "conditions"});
        StateTransition t;
        bool complete = true;
        auto to = scope.text("to");
        if (!to) {
            scope.fail("missing 'to' (the state it leads to)");
            complete = false;
        } else if ((t.target = layer.findState(Name(*to))) < 0) {
            scope.fail("'to': no state named '" + *to + "' in layer '" + layer.name.str() + "'");
            complete = false;
        }
        t.duration = scope.number("duration", 0.0f);
        // Leaves `complete` alone: the transition is still returned, but the recorded fault keeps
        // the controller from being handed out.
        if (t.duration < 0) scope.fail("'duration' must not be negative");
        // The key's presence alone switches the exit time on, so "exitTime": 0 counts as having
        // one.
        t.hasExitTime = scope.has("exitTime");
        t.exitTime = scope.number("exitTime", 1.0f);
        t.canTransitionToSelf = scope.flag("canTransitionToSelf", false);
        const json& conditions = scope.list("conditions", false);
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            JsonScope c = scope.child(conditions[i], scope.place() + " condition " + std::to_string(i));
            if (auto condition = readCondition(c))
                t.conditions.push_back(*condition);
            else
                complete = false;
        }
        // Tests the JSON list, not t.conditions, so a transition whose conditions were all faulty
        // does not get this message on top.
        if (!t.hasExitTime && conditions.empty()) {
            scope.fail("a transition needs 'conditions', an 'exitTime' or both");
            complete = false;
        }
        if (!complete) return std::nullopt;
        return t;
    }

    std::optional<TransitionCondition> readCondition(JsonScope& scope) {
        if (!scope.valid()) return std::nullopt;
        scope.allowOnly({"parameter", "mode", "threshold"});
        auto parameter = scope.text("parameter");
        auto mode = scope.text("mode");
        if (!parameter || !mode) {
            scope.fail("needs a 'parameter' and a 'mode'");
            return std::nullopt;
        }
        TransitionCondition c;
        c.parameter = controller_->findParameter(Name(*parameter));
        if (c.parameter < 0) {
            scope.fail("unknown parameter '" + *parameter + "'");
            return std::nullopt;
        }
        const ModeName* found = nullptr;
        for (const ModeName& m : kModes)
            if (m.name == *mode) found = &m;
        if (!found) {
            scope.fail("'mode': \"" + *mode + "\" is not one of greater, less, equals, notEqual, true, false, trigger");
            return std::nullopt;
        }
        c.mode = found->mode;
        const ParameterType type = controller_->parameters[c.parameter].type;
        if (!modeFits(c.mode, type)) {
            scope.fail("mode '" + *mode + "' does not apply to " + std::string(parameterTypeName(type)) + " parameter '" +
                       *parameter + "'");
            return std::nullopt;
        }
        const bool compares = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less ||
                              c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual;
        // The true, false and trigger modes need no threshold and leave it at 0.
        if (compares) {
            auto threshold = scope.number("threshold");
            if (!threshold) return std::nullopt;
            c.threshold = *threshold;
        }
        return c;
    }

    std::filesystem::path folder_;
    std::vector<std::string>& errors_;
    AnimatorController* controller_ = nullptr;
};

}  // namespace

std::shared_ptr<AnimatorController> parseAnimatorController(std::string_view text, const std::filesystem::path& file,
                                                            std::string& error) {
    const std::string label = contentLabel(file);
    std::string problem;
    std::optional<json> root = parseJsonDocument(text, problem);
    if (!root) {
        error = label + ": " + problem;
        return nullptr;
    }
    std::vector<std::string> errors;
    auto controller = ControllerReader(file, errors).read(*root);
    // With faults noted the controller may be only partly filled, so it is dropped instead of
    // returned.
    if (!errors.empty()) {
        error = animation_json::joinErrors(label, errors);
        return nullptr;
    }
    return controller;
}

}  // namespace engine
