#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dispatch_list.h"
#include "engine/core/name.h"
#include "engine/core/nested_scratch.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class FrameProfile;

namespace prefs {
class Preferences;
}

struct WorldOptions {
    std::filesystem::path prefsFile;  // empty: prefs.json in the user's data folder
    std::uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
};

// The runtime of one running game: scenes and their objects, the clock, the
// frame loop with its dispatch lists, routines, delayed calls and services.
// Exactly one exists at a time; game code reaches it through current().
class World {
public:
    explicit World(WorldOptions options = {});
    World(const World&) = delete;
    ~World();

    static World& current();
    static bool exists();

    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    prefs::Preferences& prefs() { return *prefs_; }

    // --- objects
    // A new active root object in `scene` (the active scene by default), woken at
    // once unless a build batch is open.
    Object& createObject(std::string name = "Object", Scene* scene = nullptr);
    // Deferred to the end of this frame (or the first frame end after the delay, in game time).
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    // Now, hooks included; scene unloading and tear-down use it.
    void destroyImmediate(Object& object);
    // Active objects only; "a/b" names a path from a root.
    Object* find(std::string_view nameOrPath) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Objects that survive scene loads come first, then scenes in load order.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (const auto& scene : scenes_)
            for (const auto& o : scene->objects_)
                if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_))
                    if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& scene : scenes_)
            for (const auto& o : scene->objects_)
                if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_)) o->collect(out);
        return out;
    }
    // Moves a root object (and its children) into the scene that survives loads.
    void keepAcrossLoads(Object& object);

    // --- build batches: objects created inside one are woken together when the
    // outermost batch ends, every created hook before any enable hook.
    void beginBatch();
    void endBatch();

    // --- scenes
    Scene& createScene(std::string name);
    Scene& persistentScene() { return *scenes_.front(); }
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene& scene) { activeScene_ = &scene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* findScene(std::string_view name) const;
    void unloadScene(Scene& scene);
    // Tells the services a scene has been built (the navigation mesh rebuilds from it).
    void sceneLoaded(Scene& scene);
    // Restarts the time-since-level-load count; non-additive loads call it.
    void markLevelLoaded() { clock_.levelLoadTime = clock_.time; }

    // --- frame
    // One whole frame: input, physics steps, updates, delayed calls, routines,
    // late updates, end of frame, render. `realSeconds` is the frame's real length.
    void frame(double realSeconds);
    // Benchmarks attach a profile to see where the frames go; null detaches it.
    void setProfile(FrameProfile* profile);
    void addSubsystem(Subsystem& subsystem);
    void removeSubsystem(Subsystem& subsystem);
    template <class T>
    T* subsystem() const {
        for (Subsystem* s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // --- delayed calls
    void invoke(Component& target, Name operation, float delaySeconds);
    void cancelInvoke(const Component& target, Name operation);
    void cancelInvokes(const Component& target);
    bool isInvoking(const Component& target, Name operation) const;

    // --- used by objects and components
    void componentAdded(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void objectActivationChanged(Object& object);
    void moveToScene(Object& object, Scene& scene);  // the object and its children

private:
    struct DelayedCall {
        Ref<Component> target;
        const Component* address;
        Name operation;
        double due;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };

    void runStarts();
    void runPhysicsSteps();
    void runDelayedCalls();
    void endOfFrame();
    void destroyPending();
    void teardownObject(Object& object);
    void visitActivation(Object& object, bool parentActive, std::vector<Object*>& woke);
    void teardownComponent(Component& component);
    void awaken(Component& component);
    void addToLists(Component& component);
    void compactScenes();

    WorldOptions options_;
    Clock clock_;
    RoutineScheduler routines_{clock_};
    std::unique_ptr<prefs::Preferences> prefs_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<Subsystem*> subsystems_;

    FrameProfile* profile_ = nullptr;
    DispatchList updates_{0};
    DispatchList lateUpdates_{1};
    DispatchList fixedUpdates_{2};
    std::vector<Ref<Component>> startQueue_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<Object*> batch_;
    NestedScratch<Object*> objectLists_;  // activation changes happen every shot (pooled effects)
    int batchDepth_ = 0;
    bool tearingDown_ = false;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
