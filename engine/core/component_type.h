/*
 * Lets a class describe itself once and then be driven without its static type being known.
 * TypeBuilder wraps member pointers in functions that take a plain Component, and ComponentType
 * stores them for content loading, calls by name and hook dispatch. Types entered in the registry
 * can then be found by their content name.
 */
#pragma once
// Per-class description of a component: its name for content files, its field
// table, the operations callable by name, and which hooks it overrides.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/field.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Object;

enum Hook : std::uint32_t {
    HookCreate = 1u << 0,
    HookEnable = 1u << 1,
    HookStart = 1u << 2,
    HookUpdate = 1u << 3,
    HookLateUpdate = 1u << 4,
    HookFixedUpdate = 1u << 5,
    HookDisable = 1u << 6,
    HookDestroy = 1u << 7,
    // One bit covers enter, stay and exit: overriding any of the three sets it. The collision bit
    // works the same way.
    HookTrigger = 1u << 8,
    HookCollision = 1u << 9,
};

struct FieldInfo {
    std::string name;
    const FieldCodec* codec;
    // Returns the member's address inside a given component, untyped; the codec beside it knows
    // the real type. The component must be of the described class or derived from it, because the
    // cast is unchecked.
    std::function<void*(Component&)> address;
    FieldRule rule = {};
};

struct Operation {
    Name name;
    Argument::Kind takes;
    std::function<void(Component&, const Argument&)> call;
};

struct RoutineEntry {
    Name name;
    std::function<Routine(Component&)> make;
};

struct ComponentType {
    std::string name;
    std::uint32_t hooks = 0;
    int executionOrder = 0;
    bool registeredByTest = false;  // a test program's stand-in: handles no name for the name check
    // Left empty when the class has no default constructor, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<Operation> operations;
    std::vector<RoutineEntry> routines;

    // Returns the first entry of that name, or null. When a class and its base both describe a
    // field, the one added first wins, so it matters where describe() calls inherit().
    const FieldInfo* field(std::string_view fieldName) const;
    // The overload for the argument's kind, else the one taking nothing.
    const Operation* operation(Name op, Argument::Kind given) const;
    const RoutineEntry* routine(Name routineName) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class F>
    TypeBuilder& field(std::string_view name, F T::*member, FieldRule rule = {}) {
        type_.fields.push_back({std::string(name), &fieldCodec<F>(),
                                [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }, rule});
        return *this;
    }

    // The argument is ignored, which lets this overload serve as the fallback for an argument of
    // any kind.
    TypeBuilder& operation(Name name, void (T::*fn)()) {
        type_.operations.push_back({name, Argument::Kind::None,
                                    [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // Reading the argument as another kind throws, so callers should pick the entry through
    // ComponentType::operation with the same argument's kind.
    TypeBuilder& operation(Name name, void (T::*fn)(int)) {
        return add(name, Argument::Kind::Int, [fn](T& c, const Argument& a) { (c.*fn)(a.asInt()); });
    }
    // The lookup also sends int arguments here, so an int 3 is converted to 3.0f before the call.
    TypeBuilder& operation(Name name, void (T::*fn)(float)) {
        return add(name, Argument::Kind::Float, [fn](T& c, const Argument& a) {
            (c.*fn)(a.kind() == Argument::Kind::Int ? static_cast<float>(a.asInt()) : a.asFloat());
        });
    }
    TypeBuilder& operation(Name name, void (T::*fn)(bool)) {
        return add(name, Argument::Kind::Bool, [fn](T& c, const Argument& a) { (c.*fn)(a.asBool()); });
    }
    TypeBuilder& operation(Name name, void (T::*fn)(const std::string&)) {
        return add(name, Argument::Kind::String, [fn](T& c, const Argument& a) { (c.*fn)(a.asString()); });
    }
    TypeBuilder& operation(Name name, void (T::*fn)(Object*)) {
        return add(name, Argument::Kind::Object, [fn](T& c, const Argument& a) { (c.*fn)(a.asObject()); });
    }

    TypeBuilder& routine(Name name, Routine (T::*fn)()) {
        type_.routines.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    // Not copied by inherit(), so a subclass that needs its base's order must set it again.
    TypeBuilder& executionOrder(int order) {
        type_.executionOrder = order;
        return *this;
    }

    // Brings in a base class's fields, operations and routines.
    template <class Base>
    TypeBuilder& inherit();

private:
    // Does the downcast in one place, so the typed overloads above can work on T directly.
    template <class Fn>
    TypeBuilder& add(Name name, Argument::Kind kind, Fn fn) {
        type_.operations.push_back({name, kind, [fn](Component& c, const Argument& a) { fn(static_cast<T&>(c), a); }});
        return *this;
    }

    ComponentType& type_;
};

namespace detail {
std::string readableTypeName(const char* mangled);
void addToRegistry(ComponentType& type);
// Code that caches something derived from the registry can compare this number to see whether it
// is out of date.
std::size_t registryVersion();  // changes with every registration
}  // namespace detail

class ComponentRegistry {
public:
    // Null when no type is registered under that name.
    static const ComponentType* find(std::string_view name);
    // Sorted by name, so the order doesn't depend on which source file registered first.
    static std::vector<const ComponentType*> all();
};

}  // namespace engine
