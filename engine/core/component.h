#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/argument.h"
#include "engine/core/component_type.h"
#include "engine/core/handle.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to an object. Hooks are empty virtuals; the engine only
// dispatches those a class overrides (see hookMaskOf).
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    // Creation order in its world: a stable tie-break where addresses would differ from run to run.
    std::uint64_t creationOrder() const { return sequence_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes once per frame.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(Name name, Routine routine);
    RoutineHandle startRoutine(Name registeredRoutine);  // one declared in the class's describe()
    void stopRoutine(Name name);                         // every routine of that name on this host
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    int routineCount() const { return routineCount_; }  // routines hosted here still running

    // Delayed calls of this component's operations, in game time.
    void invoke(Name operation, float delaySeconds);
    void cancelInvoke(Name operation);
    void cancelInvoke();
    bool isInvoking(Name operation) const;

    // Runs this component's operation of that name now; false when it has none.
    bool call(Name operation, const Argument& argument = {});

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class Object;
    friend class World;
    friend class DispatchList;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;      // enable hook ran and no disable since
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    int routineCount_ = 0;  // lets deactivation skip the scheduler scan for most hosts
    std::uint64_t sequence_ = 0;  // creation order: ties in execution order keep it
    int listSlot_[3] = {-1, -1, -1};
};

template <class T>
constexpr std::uint32_t hookMaskOf() {
    std::uint32_t mask = 0;
    using C = Component;
    if constexpr (!std::is_same_v<decltype(&T::onCreate), void (C::*)()>) mask |= HookCreate;
    if constexpr (!std::is_same_v<decltype(&T::onEnable), void (C::*)()>) mask |= HookEnable;
    if constexpr (!std::is_same_v<decltype(&T::onStart), void (C::*)()>) mask |= HookStart;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (C::*)()>) mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (C::*)()>) mask |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (C::*)()>) mask |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onDisable), void (C::*)()>) mask |= HookDisable;
    if constexpr (!std::is_same_v<decltype(&T::onDestroy), void (C::*)()>) mask |= HookDestroy;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (C::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), void (C::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), void (C::*)(Collider&)>)
        mask |= HookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (C::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), void (C::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), void (C::*)(const Collision&)>)
        mask |= HookCollision;
    return mask;
}

namespace detail {
template <class T>
ComponentType makeType() {
    ComponentType type;
    type.name = readableTypeName(typeid(T).name());
    type.hooks = hookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T>) type.create = [] { return std::make_unique<T>(); };
    if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
        TypeBuilder<T> builder(type);
        T::describe(builder);
    }
    return type;
}
}  // namespace detail

// The one description of T. A class lists its fields and operations in
// `static void describe(TypeBuilder<T>&)`; a subclass calls inherit<Base>() there.
template <class T>
ComponentType& typeOf() {
    static ComponentType type = detail::makeType<T>();
    return type;
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
    const ComponentType& base = typeOf<Base>();
    type_.fields.insert(type_.fields.end(), base.fields.begin(), base.fields.end());
    type_.operations.insert(type_.operations.end(), base.operations.begin(), base.operations.end());
    type_.routines.insert(type_.routines.end(), base.routines.begin(), base.routines.end());
    return *this;
}

// Makes T loadable from content under `name`.
template <class T>
bool registerComponent(std::string_view name, bool byTest = false) {
    ComponentType& type = typeOf<T>();
    type.name = std::string(name);
    type.registeredByTest = byTest;
    detail::addToRegistry(type);
    return true;
}

// Test programs are compiled with ENGINE_TEST_PROGRAM: their types stand in for game classes.
#ifdef ENGINE_TEST_PROGRAM
#define ENGINE_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool engineRegistered_##T = ::engine::registerComponent<T>(#T, true)
#else
#define ENGINE_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool engineRegistered_##T = ::engine::registerComponent<T>(#T)
#endif

}  // namespace engine
