/*
 * Runs the scenario on an EngineScene with one engine object per agent. The two factories differ
 * only in the Kind they pass to EngineWorld, which names the component that drives an agent and
 * adds whatever that component needs beside it. All agents share one tally; counts() combines it
 * with each brain's own reached state.
 */
#include "bench/agents_rays/engine_variant.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bench/agents_rays/engine_scene.h"
#include "bench/agents_rays/scenario_components.h"
#include "engine/core/object.h"
#include "engine/navigation/navmesh_agent.h"

namespace bench {
namespace {

// Plain path followers need nothing beside their component.
struct PathAgent {
    using Brain = PathWalker;
    static void equip(engine::Object&, const Scenario&) {}
};

// A chaser keeps its speed to the end: the target never waits for it.
struct CrowdAgent {
    using Brain = TargetChaser;
    static void equip(engine::Object& o, const Scenario& s) {
        auto* agent = o.addComponent<engine::NavMeshAgent>();
        agent->setSpeed(static_cast<float>(s.number("agent_speed")));
        agent->setRadius(static_cast<float>(s.number("nav_agent_radius")));
        agent->setHeight(static_cast<float>(s.number("nav_agent_height")));
        agent->setAutoBraking(false);
    }
};

// Kind must supply a Brain component type and a static equip function. Both are resolved at
// compile time, so the two variants share this code without a virtual call per agent.
template <class Kind>
class EngineWorld final : public ScenarioWorld {
public:
    explicit EngineWorld(const Scenario& scenario) : scenario_(scenario), scene_(scenario) {}

    void bakeNavigation() override { scene_.bakeNavigation(); }
    std::optional<Point3> nearestNavPoint(Point3 point) override { return scene_.nearestNavPoint(point); }

    // Created in index order: updates run in creation order, so agent i acts i-th, as in the bare loop.
    void placeAgents(const std::vector<Point3>& starts, const WalkerSettings& settings) override {
        // Filled in before the loop, since each brain is handed the tally in setUp.
        tally_.settings = settings;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            engine::Object& o = scene_.world().createObject("Agent" + std::to_string(i));
            o.transform().setPosition({starts[i].x, starts[i].y, starts[i].z});
            // Equipping comes before the brain, so a NavMeshAgent is already on the object when
            // setUp runs.
            Kind::equip(o, scenario_);
            auto* brain = o.addComponent<typename Kind::Brain>();
            brain->setUp(i, scene_.target(), tally_);
            brains_.push_back(brain);
        }
    }
    void runFrame(int frame, Point3 target) override { scene_.runFrame(frame, target); }
    void restartCounts() override {
        // Only the counts are cleared; the settings in the same tally must survive for the frames
        // that follow.
        tally_.counts = {};
        for (auto* brain : brains_) brain->restartCounts();
    }
    WalkCounts counts() const override {
        WalkCounts result = tally_.counts;
        // Recounted from the brains on a copy, so repeated calls do not add up and the shared
        // tally stays unchanged.
        result.reached =
            static_cast<int>(std::count_if(brains_.begin(), brains_.end(), [](const auto* b) { return b->reached(); }));
        return result;
    }
    int cratesAwake() const override { return scene_.cratesAwake(); }

private:
    const Scenario& scenario_;
    EngineScene scene_;
    ScenarioTally tally_;
    // Borrowed pointers: the components belong to objects in the scene's world, and are valid only
    // while those objects exist.
    std::vector<typename Kind::Brain*> brains_;
};

}  // namespace

std::unique_ptr<ScenarioWorld> makePathWorld(const Scenario& scenario) {
    return std::make_unique<EngineWorld<PathAgent>>(scenario);
}

std::unique_ptr<ScenarioWorld> makeAgentWorld(const Scenario& scenario) {
    return std::make_unique<EngineWorld<CrowdAgent>>(scenario);
}

}  // namespace bench
