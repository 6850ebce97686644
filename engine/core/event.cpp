/*
 * Carries out an event's bindings in order, either switching the target object or calling a named
 * operation on its components. A binding that finds no matching operation logs a warning, and the
 * rest still run.
 */
#include "engine/core/event.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine {

void Event::invoke(const Argument& callerArgument) const {
    // A copy: a handler may change this very event (a button rebinding itself).
    const std::vector<EventBinding> run = bindings;
    for (const EventBinding& b : run) {
        Object* target = b.target.get();
        if (!target) continue;
        if (b.action == EventBinding::Action::SetActive) {
            target->setActive(b.active);
            continue;
        }
        // An argument set on the binding wins over the caller's.
        const Argument& argument = b.argument.kind() == Argument::Kind::None ? callerArgument : b.argument;
        bool called = false;
        // Every component of the named type is called, not just the first; the call stands left of
        // the || so an earlier success cannot skip it.
        for (const auto& c : target->components())
            if (c->type().name == b.component) called = c->call(b.operation, argument) || called;
        if (!called)
            log::warning("event: '", target->name(), "' has no ", b.component, " with operation '", b.operation.str(),
                         "'");
    }
}

void Event::addCall(Object& target, std::string component, Name operation, Argument argument) {
    bindings.push_back({EventBinding::Action::Call, &target, std::move(component), operation, std::move(argument)});
}

void Event::addSetActive(Object& target, bool active) {
    EventBinding b;
    b.action = EventBinding::Action::SetActive;
    b.target = &target;
    b.active = active;
    bindings.push_back(std::move(b));
}

}  // namespace engine
