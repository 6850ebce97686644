/*
 * Carries out the object operations that reach beyond the object itself: the world is told of
 * added components and activation changes, and the scene holds the list of root objects. While
 * dormant_ is set, a change of the active flag is stored without telling the world.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/handled_names.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Object::Object(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

World& Object::world() const { return *world_; }

// Layers stay within 0 to 31: 40 becomes 31 and -1 becomes 0.
void Object::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!dormant_) world_->objectActivationChanged(*this);
}

Component* Object::addComponent(const ComponentType& type) {
    if (!type.create) {
        log::error("component type ", type.name, " cannot be created by name");
        return nullptr;
    }
    return addComponent(type, type.create());
}

Component* Object::addComponent(const ComponentType& type, std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and type are filled in before componentAdded, so the world receives a component that
    // already knows both.
    c->object_ = this;
    c->type_ = &type;
    components_.push_back(std::move(component));
    world_->componentAdded(*c);
    return c;
}

void Object::sendMessage(Name message, const Argument& argument) {
    // Only reports a name nobody handles; the message is sent either way.
    checkHandledName(message, "message");
    // Handlers may add components; the snapshot keeps this loop on the receivers that were there.
    std::vector<Component*> receivers;
    receivers.reserve(components_.size());
    for (const auto& c : components_) receivers.push_back(c.get());
    for (Component* c : receivers) c->call(message, argument);
}

void Object::sendMessageUpwards(Name message, const Argument& argument) {
    // The parent is read after the handlers of t have run, so a handler that reparents its object
    // changes which ancestors follow.
    for (Transform* t = &transform_; t; t = t->parent()) t->object().sendMessage(message, argument);
}

void Object::detachFromRoots() { std::erase(scene_->roots_, this); }

void Object::attachToRoots() { scene_->roots_.push_back(this); }

int Object::rootIndex() const {
    auto& roots = scene_->roots_;
    // For an object that is not in the list this gives the number of roots, not -1.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void Object::onParentChanged() {
    Transform* parent = transform_.parent();
    // A child follows its new parent into that parent's scene, before activation is reported.
    // Without a parent it stays in its present scene.
    if (parent && &parent->object().scene() != scene_) world_->moveToScene(*this, parent->object().scene());
    if (!dormant_) world_->objectActivationChanged(*this);
}

Scene::~Scene() = default;

}  // namespace engine
