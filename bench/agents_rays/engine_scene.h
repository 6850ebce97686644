#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/scenario.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"

namespace bench {

class ScenarioTarget;

// The scenario's level, crates and target as engine objects, with the physics and navigation
// services on a world of its own (its data in a scratch folder, no player's files touched).
class EngineScene {
public:
    explicit EngineScene(const Scenario& scenario);
    ~EngineScene();
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    engine::World& world() { return *world_; }
    ScenarioTarget& target() { return *target_; }

    // Gathers the level's colliders and builds the mesh; the cache is off so every build is timed.
    void bakeNavigation();
    std::optional<Point3> nearestNavPoint(Point3 point) const;
    // Moves the target, then runs one World::frame of one physics step.
    void runFrame(int frame, Point3 target);
    int cratesAwake() const;

private:
    void addLevel(const Scenario& scenario);
    void addCrates(const Scenario& scenario);

    std::filesystem::path folder_;
    double frameSeconds_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavigationWorld> navigation_;
    ScenarioTarget* target_ = nullptr;
};

}  // namespace bench
