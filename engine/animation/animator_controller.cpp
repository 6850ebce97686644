/*
 * Name lookups over a controller's parameters and a layer's states, plus the text form of a
 * parameter type. Both searches are linear and return the first match's index, or -1 for an
 * unknown name, which callers must test before indexing.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "";
}

int AnimatorLayer::findState(Name stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(Name parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
