#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/name.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;

// A scene object: name, tag, layer, active flag, transform and components.
class Object : public Tracked {
public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = tag; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const;
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* addComponent() {
        // The cast holds because the component handed over was just made as a T and comes back as
        // the same pointer.
        return static_cast<T*>(addComponent(typeOf<T>(), std::make_unique<T>()));
    }
    // Gives null, after logging an error, when the type has no factory.
    Component* addComponent(const ComponentType& type);  // by its registered factory
    Component* addComponent(const ComponentType& type, std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        collect(out);
        return out;
    }
    // These include the object itself, as a search of "this or below" usually wants.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    // The same search without building a list, for code that runs every frame or every shot.
    template <class T, class Fn>
    void forEachComponentInChildren(Fn&& visit, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) visit(*typed);
        for (Transform* c : transform_.children()) c->object().forEachComponentInChildren<T>(visit, includeInactive);
    }
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (includeInactive || t->object().activeInHierarchy())
                if (T* found = t->object().getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &transform_; t; t = t->parent())
            if (includeInactive || t->object().activeInHierarchy()) t->object().collect(out);
        return out;
    }

    // Every component with an operation of that name runs it; no receiver is fine.
    void sendMessage(Name message, const Argument& argument = {});
    // The same on this object, then on each ancestor up to the root.
    void sendMessageUpwards(Name message, const Argument& argument = {});

    // Hooks of the transform when it changes parent.
    void detachFromRoots();
    // Appends, so the object becomes the last root of its scene.
    void attachToRoots();
    int rootIndex() const;
    void onParentChanged();

private:
    friend class World;
    friend class Scene;
    Object(World& world, Scene& scene, std::string name);

    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    void refreshActiveInHierarchy();

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the object is woken
    bool dormant_ = true;             // still being built: no hooks until its batch completes
    bool destroyPending_ = false;
    // Declared before components_, so it is destroyed after them and still exists while component
    // destructors run.
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// A null target clears the field and counts as success. A target without a T also leaves the field
// null but returns false, so the caller can tell an unsuitable object from an intended null.
template <class T>
bool FieldCodecOf<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::assign(void* field, Object* target) {
    T* component = target ? target->getComponent<T>() : nullptr;
    *static_cast<Ref<T>*>(field) = component;
    return component != nullptr || target == nullptr;
}

template <class T>
bool FieldCodecOf<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::accepts(const Component& candidate) {
    if constexpr (std::is_same_v<T, Component>)
        return true;  // any component will do
    else
        return dynamic_cast<const T*>(&candidate) != nullptr;
}

}  // namespace engine
