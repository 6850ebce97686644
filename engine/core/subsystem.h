#pragma once

namespace engine {

class Scene;

// An engine service the frame loop calls at fixed moments (input, physics,
// scene loading, rendering). Game code never sees one directly.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}                    // read input
    virtual void physicsStep(float /*seconds*/) {}  // after the components' physics-step hooks
    virtual void afterPhysicsSteps() {}             // every frame, once its physics steps (if any) have run
    virtual void endFrame() {}                      // after destruction: pending scene loads apply here
    virtual void render() {}
    virtual void sceneUnloading(Scene&) {}
    virtual void sceneLoaded(Scene&) {}  // after its objects are built and woken
};

}  // namespace engine
