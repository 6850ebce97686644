/*
 * Runs the scenario directly on BulletScene and DetourNav, with AgentWalkers doing the walking.
 * BareWorld is both the scenario's world and the WalkerWorld its agents query, so their paths go
 * to Detour and their rays to Bullet. Navigation must be baked before points or paths are asked
 * for, and agents placed before frames run or counts are read.
 */
#include "bench/agents_rays/bare_variant.h"

#include <optional>

#include "bench/agents_rays/bullet_scene.h"
#include "bench/agents_rays/detour_nav.h"
#include "bench/agents_rays/level_geometry.h"

namespace bench {
namespace {

class BareWorld final : public ScenarioWorld, private WalkerWorld {
public:
    explicit BareWorld(const Scenario& scenario)
        : level_(triangulate(staticBoxes(scenario))),
          physics_(scenario),
          nav_(scenario),
          dt_(static_cast<float>(1.0 / scenario.number("physics_hz"))) {}

    void bakeNavigation() override { nav_.bake(level_); }
    std::optional<Point3> nearestNavPoint(Point3 point) override { return nav_.nearestPoint(point); }
    // Placing agents again replaces the whole group, counts included.
    void placeAgents(const std::vector<Point3>& starts, const WalkerSettings& settings) override {
        walkers_.emplace(starts, settings);
    }
    // Physics steps first, so the agents' rays meet the crates where this frame leaves them.
    void runFrame(int frame, Point3 target) override {
        physics_.step(dt_);
        walkers_->update(frame, target, *this);
    }
    void restartCounts() override { walkers_->restartCounts(); }
    WalkCounts counts() const override { return walkers_->counts(); }
    int cratesAwake() const override { return physics_.cratesAwake(); }

private:
    bool findPath(Point3 from, Point3 to, std::vector<Point3>& corners) override {
        return nav_.findPath(from, to, corners);
    }
    bool rayHits(Point3 from, Point3 to) override { return physics_.rayHits(from, to); }

    TriangleMesh level_;
    BulletScene physics_;
    DetourNav nav_;
    // Seconds per physics step: a physics_hz of 60 gives 1/60 s, and each runFrame advances by one
    // such step.
    float dt_;
    std::optional<AgentWalkers> walkers_;
};

}  // namespace

std::unique_ptr<ScenarioWorld> makeBareWorld(const Scenario& scenario) { return std::make_unique<BareWorld>(scenario); }

}  // namespace bench
