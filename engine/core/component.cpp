/*
 * Gives a component its own view of services that its object's world runs: enabling, routines and
 * delayed calls. Most methods forward to the world with this component as the key, while routines
 * and operations named by content are first looked up in the component's type. The object and type
 * pointers start out null, so none of this may be used from a constructor.
 */
#include "engine/core/component.h"

#include "engine/core/handled_names.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

// Differs from enabled(): a newly constructed component is enabled but not yet live.
bool Component::isActiveAndEnabled() const { return live_; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object or before creation only the flag changes, and no hook runs from here.
    if (!object_->activeInHierarchy() || !created_) return;
    if (enabled)
        object_->world().enableComponent(*this);
    else
        object_->world().disableComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) { return startRoutine(Name(), std::move(routine)); }

RoutineHandle Component::startRoutine(Name name, Routine routine) {
    // Only the object's state is tested, so a disabled component on an active object passes this
    // check.
    if (!object_->activeInHierarchy()) {
        log::warning("routine '", name.str(), "' not started: object '", object_->name(), "' is inactive");
        return {};
    }
    return object_->world().routines().start(*this, name, std::move(routine));
}

RoutineHandle Component::startRoutine(Name registeredRoutine) {
    checkHandledName(registeredRoutine, "routine");
    const RoutineEntry* entry = type_->routine(registeredRoutine);
    if (!entry) {
        log::error("no routine '", registeredRoutine.str(), "' on ", type_->name);
        return {};
    }
    // Passing the registered name on lets stopRoutine(name) find it later.
    return startRoutine(registeredRoutine, entry->make(*this));
}

void Component::stopRoutine(Name name) { object_->world().routines().stopByName(*this, name); }
void Component::stopRoutine(RoutineHandle handle) { object_->world().routines().stop(handle); }
void Component::stopAllRoutines() { object_->world().routines().stopAllOf(*this); }

void Component::invoke(Name operation, float delaySeconds) {
    checkHandledName(operation, "delayed call");
    object_->world().invoke(*this, operation, delaySeconds);
}
void Component::cancelInvoke(Name operation) { object_->world().cancelInvoke(*this, operation); }
void Component::cancelInvoke() { object_->world().cancelInvokes(*this); }
bool Component::isInvoking(Name operation) const { return object_->world().isInvoking(*this, operation); }

bool Component::call(Name operation, const Argument& argument) {
    checkHandledName(operation, "call");
    // The argument's kind helps pick the overload, so a string sent to an operation that only
    // takes an int finds nothing and returns false. Neither the enabled flag nor the object's
    // state is consulted.
    const Operation* op = type_->operation(operation, argument.kind());
    if (!op) return false;
    op->call(*this, argument);
    return true;
}

}  // namespace engine
