#pragma once
// A list of bindings set in a scene (a button's click, a slider's change) that
// code runs in order: each calls a component operation by name or switches an
// object on or off.
#include <string>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/field.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

struct EventBinding {
    enum class Action { Call, SetActive };
    Action action = Action::Call;
    Ref<Object> target;
    std::string component;  // type name of the component whose operation runs
    Name operation;
    Argument argument;      // set in the scene; when none, the caller's argument is passed on
    bool active = true;     // for SetActive
};

class Event {
public:
    // Runs every binding in order; bindings whose target is gone are skipped.
    void invoke(const Argument& callerArgument = {}) const;
    void addCall(Object& target, std::string component, Name operation, Argument argument = {});
    void addSetActive(Object& target, bool active);
    void clear() { bindings.clear(); }
    bool empty() const { return bindings.empty(); }

    std::vector<EventBinding> bindings;
};

template <>
struct FieldCodecOf<Event> {
    static constexpr FieldCodec codec{FieldKind::Event, "event"};
};

}  // namespace engine
