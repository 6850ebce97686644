/*
 * Drives the life of objects and components and the order of work within a frame. A component is
 * created, enabled, started on a later pass over the start queue, and only then joins the update
 * lists; switching it off takes it out of them again. Each frame advances the clock first, then
 * runs starts, physics steps, updates, delayed calls, routines and late updates, and destroys what
 * was queued before rendering. Destroying an object has two stages: teardown runs the hooks and
 * unlinks it, and compaction frees the memory later. Hooks may change the world at nearly every
 * point, so queues are moved out before they are walked and flags are read again after hooks.
 */
#include "engine/core/world.h"

#include "engine/core/frame_profile.h"

#include <algorithm>
#include <functional>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/preferences.h"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr double kTimeSlack = 1e-9;  // 30 steps of 1/60 s reach 0.5 s despite rounding

// A copy, since the hooks run while visiting the children may change the hierarchy.
void copyChildren(const Object& o, std::vector<Object*>& out) {
    for (Transform* c : o.transform().children()) out.push_back(&c->object());
}

}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
    if (g_current) log::error("a second world was created while one exists; the new one becomes current");
    g_current = this;
    clock_.fixedDeltaTime = options_.fixedDeltaTime;
    Random::seed(options_.seed);
    auto prefsFile = options_.prefsFile.empty() ? prefs::dataFolder() / "prefs.json" : options_.prefsFile;
    prefs_ = std::make_unique<prefs::Preferences>(prefsFile);
    // Stays in the list for the life of the world, since unloadScene() refuses a persistent scene.
    // That is why a size above 1 means that an ordinary scene is loaded.
    scenes_.push_back(std::make_unique<Scene>("KeptAcrossLoads", true));
    activeScene_ = &createScene("Untitled");
}

// The tearingDown_ flag keeps unloadScene() from making a replacement scene when the last one
// goes; without it the loop below would never end.
World::~World() {
    // Tear down while this world is still current: destroy hooks may read it.
    tearingDown_ = true;
    while (scenes_.size() > 1) unloadScene(*scenes_.back());
    // Walks a copy, because destroyImmediate() edits the root list.
    for (Object* root : std::vector<Object*>(persistentScene().roots())) destroyImmediate(*root);
    compactScenes();
    prefs_->saveIfDirty();
    // A world created later may have become current, and its pointer must survive this one's end.
    if (g_current == this) g_current = nullptr;
}

// Dereferences without a check, so a world must exist; ask exists() first where that is uncertain.
World& World::current() { return *g_current; }
bool World::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

Object& World::createObject(std::string name, Scene* scene) {
    // No scene given means the active one. The new object always begins as a root.
    Scene& home = scene ? *scene : *activeScene_;
    auto owned = std::unique_ptr<Object>(new Object(*this, home, std::move(name)));
    Object& o = *owned;
    home.objects_.push_back(std::move(owned));
    home.roots_.push_back(&o);
    // Outside a batch the object is a batch of one, woken at once.
    beginBatch();
    // Inside an outer batch the object stays dormant until that batch ends, so its components and
    // parent can be set up before any hook runs.
    batch_.push_back(&o);
    endBatch();
    return o;
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    // Batches nest, and only the outermost end wakes the objects.
    if (--batchDepth_ > 0) return;
    // Moved out before any hook runs. The depth is 0 by now, so an object created by a hook forms
    // a batch of its own and is woken before that hook continues.
    std::vector<Object*> batch = std::move(batch_);
    batch_.clear();
    for (Object* o : batch) o->dormant_ = false;
    std::vector<Object*> active;
    for (Object* o : batch) {
        bool on = true;
        // Reads activeSelf_ up the whole parent chain, not the parent's activeInHierarchy_,
        // because a parent in the same batch may not have had that computed yet.
        for (Transform* t = &o->transform_; t && on; t = t->parent()) on = t->object().activeSelf_;
        o->activeInHierarchy_ = on;
        if (on) active.push_back(o);
    }
    // By index: a creation hook may add components to its object (or another of the batch).
    for (Object* o : active)
        for (std::size_t i = 0; i < o->components_.size(); ++i) awaken(*o->components_[i]);
    // A second pass, so every create hook of the batch has run before the first enable hook. The
    // active flag is read again because a create hook may have switched the object off.
    for (Object* o : active)
        if (o->activeInHierarchy_)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.enabled_) enableComponent(c);
            }
}

void World::awaken(Component& c) {
    if (c.created_) return;
    // Set before the hook, so onCreate() runs at most once even if the hook leads back here.
    c.created_ = true;
    if (c.type_->hooks & HookCreate) c.onCreate();
}

void World::componentAdded(Component& c) {
    c.sequence_ = nextSequence_++;
    Object& o = *c.object_;
    // Nothing is lost by returning: endBatch() wakes the components of a dormant object, and
    // objectActivationChanged() those of an inactive one.
    if (o.dormant_ || !o.activeInHierarchy_) return;
    awaken(c);
    // onCreate() may have disabled the component or deactivated its object, hence the second look
    // at both.
    if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
}

// The first enable queues the component for runStarts(), which adds it to the update lists after
// onStart(). Once started, later enables add it to the lists directly. startQueued_ prevents a
// second entry when it is switched off and on before its start.
void World::enableComponent(Component& c) {
    if (c.live_ || c.destroying_) return;
    c.live_ = true;
    if (c.type_->hooks & HookEnable) c.onEnable();
    if (!c.live_) return;  // it switched itself off again
    if (c.started_)
        addToLists(c);
    else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    // Cleared and taken off the lists before onDisable(), so the hook already sees the component
    // as off.
    c.live_ = false;
    updates_.remove(c);
    lateUpdates_.remove(c);
    fixedUpdates_.remove(c);
    if (c.type_->hooks & HookDisable) c.onDisable();
}

void World::addToLists(Component& c) {
    std::uint32_t hooks = c.type_->hooks;
    if (hooks & HookUpdate) updates_.add(c);
    if (hooks & HookLateUpdate) lateUpdates_.add(c);
    if (hooks & HookFixedUpdate) fixedUpdates_.add(c);
}

// Recomputes the active state down the tree. Objects going inactive are disabled during the walk,
// parent before child; those becoming active are only collected, so their hooks run after the
// whole tree has its new state. A child whose own activeSelf_ is false stays inactive when its
// parent is switched on.
void World::visitActivation(Object& o, bool parentActive, std::vector<Object*>& woke) {
    const bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        if (now) {
            woke.push_back(&o);
        } else {
            for (auto& c : o.components_) {
                disableComponent(*c);
                // disableComponent() leaves routines alone, so deactivating the object has to stop
                // them here.
                routines_.stopAllOf(*c);
            }
        }
    }
    // Each level of the recursion borrows its own list, as the caller is still walking its one.
    NestedScratch<Object*>::Lease children = objectLists_.borrow();
    copyChildren(o, children.list());
    for (Object* child : children.list()) visitActivation(*child, now, woke);
}

void World::objectActivationChanged(Object& root) {
    NestedScratch<Object*>::Lease wokeLease = objectLists_.borrow();
    std::vector<Object*>& woke = wokeLease.list();
    Transform* parent = root.transform_.parent();
    visitActivation(root, !parent || parent->object().activeInHierarchy_, woke);
    for (Object* o : woke) {
        // A hook of an earlier object may have deactivated this one again.
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) awaken(*c);
    }
    for (Object* o : woke) {
        if (!o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enabled_) enableComponent(*o->components_[i]);
    }
}

void World::destroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // The due time is in game time, so the delay stands still at time scale 0. The object is
        // not marked pending until endOfFrame() finds the entry due.
        delayedDestroys_.push_back({&object, nullptr, clock_.frameTime + delaySeconds});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjectDestroys_.push_back(&object);
}

void World::destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({nullptr, &component, clock_.frameTime + delaySeconds});
        return;
    }
    pendingComponentDestroys_.push_back(&component);
}

// Order matters: onDisable() comes before onDestroy(), and destroying_ then stops
// enableComponent() from reviving the component. onDestroy() runs only if the component was
// created. Routines are stopped last, which also catches any that the destroy hook started.
void World::teardownComponent(Component& c) {
    if (c.destroying_) return;
    disableComponent(c);
    c.destroying_ = true;
    if (c.created_ && (c.type_->hooks & HookDestroy)) c.onDestroy();
    routines_.stopAllOf(c);
}

void World::teardownObject(Object& o) {
    // This mark is what compactScenes() later deletes by; nothing is freed here.
    o.destroyPending_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) teardownComponent(*o.components_[i]);
    NestedScratch<Object*>::Lease children = objectLists_.borrow();
    copyChildren(o, children.list());
    for (Object* child : children.list()) teardownObject(*child);
    o.activeInHierarchy_ = false;
}

// Runs the hooks and unlinks the object at once, but its memory stays until the caller runs
// compactScenes().
void World::destroyImmediate(Object& object) {
    teardownObject(object);
    if (Transform* parent = object.transform_.parent())
        std::erase(parent->children_, &object.transform_);
    else
        object.detachFromRoots();
    object.transform_.parent_ = nullptr;
    object.scene_->roots_.push_back(&object);  // so compaction finds it as a root of a dead subtree
}

void World::compactScenes() {
    for (auto& scene : scenes_) {
        // Must come before the objects are erased, since the test reads through the root pointers.
        std::erase_if(scene->roots_, [](Object* o) { return o->destroyPending_ && !o->transform_.parent(); });
        // Children are deleted alongside their parents; the destructors touch nothing else.
        std::erase_if(scene->objects_, [](const std::unique_ptr<Object>& o) { return o->destroyPending_; });
    }
}

void World::destroyPending() {
    bool any = false;
    // Destroy hooks may queue more work, so this repeats until both queues are empty. Components
    // are freed as they are handled; objects wait for one compaction at the end.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                teardownComponent(*c);
                auto& list = c->object_->components_;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.get()) {
                destroyImmediate(*o);
                any = true;
            }
    }
    if (any) compactScenes();
}

// Inactive and dying objects are skipped. A plain name matches at any depth. With a path such as
// "Hud/Score", "Hud" must be a root and "Score" is looked up beneath it; if that fails, the next
// root named "Hud" is tried.
Object* World::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (const auto& scene : scenes_)
            for (Object* root : scene->roots_)
                if (root->activeInHierarchy_ && !root->destroyPending_ && root->name_ == head)
                    if (Transform* t = root->transform_.find(nameOrPath.substr(slash + 1)))
                        if (t->object().activeInHierarchy_) return &t->object();
        return nullptr;
    }
    for (const auto& scene : scenes_)
        for (const auto& o : scene->objects_)
            if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (const auto& scene : scenes_)
        for (const auto& o : scene->objects_)
            if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& scene : scenes_)
        for (const auto& o : scene->objects_)
            if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void World::keepAcrossLoads(Object& object) {
    // The whole tree moves, not only the object passed in, because a child cannot outlive its
    // root.
    Object& root = object.transform_.root().object();
    if (&root.scene() != &persistentScene()) moveToScene(root, persistentScene());
}

void World::moveToScene(Object& object, Scene& target) {
    Scene& source = *object.scene_;
    // Besides saving work, this keeps the two lists distinct: pushing to the same vector would
    // invalidate the iterator used below.
    if (&source == &target) return;
    bool isRoot = !object.transform_.parent();
    if (isRoot) {
        object.detachFromRoots();
        target.roots_.push_back(&object);
    }
    std::function<void(Object&)> move = [&](Object& o) {
        auto it = std::find_if(source.objects_.begin(), source.objects_.end(),
                               [&](const std::unique_ptr<Object>& p) { return p.get() == &o; });
        if (it != source.objects_.end()) {
            target.objects_.push_back(std::move(*it));
            source.objects_.erase(it);
        }
        o.scene_ = &target;
        for (Transform* child : o.transform().children()) move(child->object());  // no hooks run here
    };
    move(object);
}

// ---------------------------------------------------------------- scenes

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

Scene* World::findScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (!s->persistent_ && s->name_ == name) return s.get();
    return nullptr;
}

void World::unloadScene(Scene& scene) {
    if (scene.persistent_) return;
    // Subsystems hear of it while the objects still exist.
    for (Subsystem* s : subsystems_) s->sceneUnloading(scene);
    for (Object* root : std::vector<Object*>(scene.roots_)) destroyImmediate(*root);
    compactScenes();
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // The scene is already deleted, so only its address is compared. The most recently added scene
    // takes over; a size of 1 means just the persistent one is left.
    if (activeScene_ == &scene) activeScene_ = scenes_.size() > 1 ? scenes_.back().get() : nullptr;
    if (!activeScene_ && !tearingDown_) activeScene_ = &createScene("Untitled");
}

void World::sceneLoaded(Scene& scene) {
    for (Subsystem* s : subsystems_) s->sceneLoaded(scene);
}

// ---------------------------------------------------------------- frame

void World::addSubsystem(Subsystem& subsystem) { subsystems_.push_back(&subsystem); }

void World::removeSubsystem(Subsystem& subsystem) { std::erase(subsystems_, &subsystem); }

namespace {

// With a profile attached, the hook's time goes to "<type>.<hook>".
template <class Fn>
void measured(FrameProfile* profile, const Component& comp, std::string_view hook, Fn&& work) {
    // Returns before the label is built, so running without a profile costs no string work.
    if (!profile) return work();
    FrameProfile::measure(profile, comp.type().name + "." + std::string(hook), work);
}
template <class Fn>
void measured(FrameProfile* profile, const Subsystem& service, std::string_view hook, Fn&& work) {
    if (!profile) return work();
    FrameProfile::measure(profile, FrameProfile::typeName(typeid(service)) + "." + std::string(hook), work);
}

}  // namespace

void World::setProfile(FrameProfile* profile) {
    profile_ = profile;
    routines_.setProfile(profile);
}

void World::frame(double realSeconds) {
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = static_cast<float>(realSeconds);
    c.unscaledTime += realSeconds;
    // The hitch limit applies before the scale: 0.5 real seconds at scale 1 gives 1/3 s of game
    // time, while unscaledTime still gains 0.5.
    double scaled = std::min(realSeconds, static_cast<double>(c.maximumDeltaTime)) * c.timeScale;
    c.frameDeltaTime = static_cast<float>(scaled);
    // Moves a fifth of the way to the new value each frame: from 0.020, a frame of 0.030 gives
    // 0.022. The first frame has no past, so it is taken as it is.
    c.smoothDeltaTime = c.frameCount == 1 ? c.frameDeltaTime : c.smoothDeltaTime + (c.frameDeltaTime - c.smoothDeltaTime) * 0.2f;
    c.frameTime += scaled;
    c.time = c.frameTime;
    c.deltaTime = c.frameDeltaTime;

    for (Subsystem* s : subsystems_) measured(profile_, *s, "beginFrame", [s] { s->beginFrame(); });
    // Before physics and updates, so onStart() precedes a component's first update of either kind.
    runStarts();
    c.physicsAccumulator += scaled;
    runPhysicsSteps();
    updates_.run([this](Component& comp) { measured(profile_, comp, "update", [&comp] { comp.onUpdate(); }); });
    runDelayedCalls();
    routines_.resumeFramePhase();
    lateUpdates_.run(
        [this](Component& comp) { measured(profile_, comp, "lateUpdate", [&comp] { comp.onLateUpdate(); }); });
    endOfFrame();
    for (Subsystem* s : subsystems_) measured(profile_, *s, "render", [s] { s->render(); });
}

void World::runStarts() {
    // Components enabled by a start hook land in the fresh queue and start next frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even if the component is off by now, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        if (c->type_->hooks & HookStart) c->onStart();
        if (c->live_) addToLists(*c);
    }
}

void World::runPhysicsSteps() {
    Clock& c = clock_;
    int steps = 0;
    // With 0.05 s gathered and steps of 0.02 s, two steps run and 0.01 s is kept for the next
    // frame. A step length of zero or less runs none, as the loop could otherwise never finish.
    while (c.fixedDeltaTime > 0 && c.physicsAccumulator + kTimeSlack >= c.fixedDeltaTime) {
        // At the default limit of 8, a frame of 1/3 s with 0.02 s steps runs 8 of the 16 it has
        // time for and drops the rest.
        if (steps++ == c.maxPhysicsStepsPerFrame) {
            c.physicsAccumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        c.physicsAccumulator -= c.fixedDeltaTime;
        c.inPhysicsStep = true;
        c.physicsTime += c.fixedDeltaTime;
        c.time = c.physicsTime;
        c.deltaTime = c.fixedDeltaTime;
        fixedUpdates_.run(
            [this](Component& comp) { measured(profile_, comp, "fixedUpdate", [&comp] { comp.onFixedUpdate(); }); });
        for (Subsystem* s : subsystems_)
            measured(profile_, *s, "physicsStep", [s, &c] { s->physicsStep(c.fixedDeltaTime); });
        ++c.physicsStepCount;
        routines_.resumePhysicsPhase();
        c.inPhysicsStep = false;
    }
    // The steps left physics values in the clock; updates must read the frame's own.
    c.time = c.frameTime;
    c.deltaTime = c.frameDeltaTime;
    for (Subsystem* s : subsystems_) measured(profile_, *s, "afterPhysicsSteps", [s] { s->afterPhysicsSteps(); });
}

void World::invoke(Component& target, Name operation, float delaySeconds) {
    // The target is kept both as a reference, which tells whether it still exists, and as a plain
    // address for the cancel functions to match. A negative delay counts as 0.
    delayedCalls_.push_back({&target, &target, operation, clock_.frameTime + std::max(delaySeconds, 0.0f)});
}

void World::cancelInvoke(const Component& target, Name operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return d.address == &target && d.operation == operation; });
}

void World::cancelInvokes(const Component& target) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return d.address == &target; });
}

bool World::isInvoking(const Component& target, Name operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return d.address == &target && d.operation == operation && d.target.get();
    });
}

// Due calls run in list order, not by due time. One that a call adds with no delay goes to the end
// and runs in this same pass.
void World::runDelayedCalls() {
    // Index loop: a call may schedule more calls.
    for (std::size_t i = 0; i < delayedCalls_.size();) {
        DelayedCall& d = delayedCalls_[i];
        Component* target = d.target.get();
        if (!target) {
            delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (clock_.frameTime + kTimeSlack < d.due) {
            ++i;
            continue;
        }
        // Copied out because the erase ends the life of d. Erasing before the call lets the
        // operation schedule itself again without its new entry being mistaken for this one.
        Name operation = d.operation;
        delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!target->call(operation))
            log::warning("delayed call: ", target->type().name, " has no operation '", operation.str(), "'");
    }
}

void World::endOfFrame() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        // Entries whose target has already gone are dropped without waiting for their time.
        if (clock_.frameTime + kTimeSlack >= d.due || (!d.object && !d.component)) {
            if (Object* o = d.object.get()) destroy(*o);
            if (Component* c = d.component.get()) destroy(*c);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    destroyPending();
    for (Subsystem* s : subsystems_) s->endFrame();
    // A second pass for whatever the subsystems queued in endFrame(), so it is gone before
    // rendering.
    destroyPending();
    prefs_->saveIfDirty();
}

}  // namespace engine
