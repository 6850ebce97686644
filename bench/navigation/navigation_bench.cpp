// Our navigation service against the bare DetourCrowd on the same mesh, and the mesh build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>

#include "bench/navigation/bench_level.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/internal/nav_crowd.h"
#include "engine/navigation/internal/nav_flags.h"
#include "engine/navigation/internal/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/navigation/navmesh_source.h"
#include "engine/prefs/data_folder.h"

namespace nav_bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// 300 frames at 60 per second means new targets every five simulated seconds, so 3000 iterations
// go through ten rounds.
constexpr int kRetargetFrames = 300;

// A world of its own in a scratch folder, so no player's data is touched.
struct BenchWorld {
    BenchWorld() {
        engine::log::setConsoleEnabled(false);
        folder = std::filesystem::temp_directory_path() / "fps-navigation-bench";
        std::filesystem::create_directories(folder);
        engine::prefs::setDataFolder(folder);
        world = std::make_unique<engine::World>(engine::WorldOptions{folder / "prefs.json"});
        navigation = std::make_unique<engine::NavigationWorld>(*world);
        // With the cache on, a rebuild could load a stored mesh and meshBuild100m would not be
        // timing a build.
        navigation->setCacheEnabled(false);
        addBenchLevel(*world);
        // The boxes and the keep point have to be in place before the rebuild that uses them.
        navigation->keepConnectedTo(kKeepPoint);
        navigation->rebuild();
    }
    // The order matters: the navigation service was built on the world and goes first, and the
    // folder is deleted only after both are gone and the data folder setting no longer points to
    // it.
    ~BenchWorld() {
        navigation.reset();
        world.reset();
        engine::prefs::setDataFolder({});
        std::filesystem::remove_all(folder);
    }

    // Tries 16 x 16 = 256 grid points and keeps those with mesh within 1 m, as the snapped
    // position. Box tops are at least 1.5 m up, so a point in the middle of a large box finds
    // nothing and is left out. The result is the same every run, which lets both crowd benchmarks
    // share starts and targets.
    std::vector<engine::Vector3> groundPoints() const {
        std::vector<engine::Vector3> points;
        for (float x = -45; x <= 45; x += 6)
            for (float z = -45; z <= 45; z += 6) {
                engine::NavHit hit;
                if (navigation->samplePosition({x, 0, z}, 1.0f, hit)) points.push_back(hit.position);
            }
        return points;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::NavigationWorld> navigation;
};

// Spreads agents over the points by fixed arithmetic, so both benchmarks send agent i to the same
// place in the same round. With 200 points, agent 30 in round 1 gets (210 + 13 + 5) % 200 = 28.
// pointCount must not be zero.
std::size_t target(std::size_t agent, int round, std::size_t pointCount) {
    return (agent * 7 + static_cast<std::size_t>(round) * 13 + 5) % pointCount;
}

void navigationWorldAgents(benchmark::State& state) {
    BenchWorld bench;
    const std::vector<engine::Vector3> points = bench.groundPoints();
    std::vector<engine::NavMeshAgent*> agents;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i) {
        engine::Object& o = bench.world->createObject("Agent");
        // The index wraps, so with more agents than points some start on the same spot.
        o.transform().setPosition(points[i % points.size()]);
        agents.push_back(o.addComponent<engine::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // True on frame 0 as well, so the agents have a destination from the first timed frame.
        // The requests are inside the timed loop in both benchmarks.
        if (frame % kRetargetFrames == 0)
            for (std::size_t i = 0; i < agents.size(); ++i)
                agents[i]->setDestination(points[target(i, frame / kRetargetFrames, points.size())]);
        bench.world->frame(kFrameSeconds);
        ++frame;
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}

// The bare library doing the same work: the same mesh, agent settings and targets; positions read back per frame.
void rawCrowdAgents(benchmark::State& state) {
    BenchWorld bench;
    const std::vector<engine::Vector3> points = bench.groundPoints();
    engine::NavGeometry geometry;
    // Takes the geometry from the same world's sources and bakes it with the service's own
    // settings; a different mesh would make the ratio meaningless.
    for (engine::NavMeshSource* s : bench.world->findAll<engine::NavMeshSource>()) s->appendTo(geometry);
    engine::NavMesh mesh;
    mesh.load(engine::bakeNavMeshData(geometry, bench.navigation->settings()));
    mesh.keepConnectedTo(kKeepPoint);
    engine::CrowdPtr crowd = engine::makeCrowd(*mesh.mesh(), engine::NavigationWorld::kDefaultMaxAgents,
                                               engine::navflags::kWalkable);
    // The agents in navigationWorldAgents keep their default settings, so these values have to
    // equal those defaults for the two crowds to do the same work.
    const dtCrowdAgentParams params = engine::crowdAgentParams(0.5f, 2.0f, 3.5f, 8.0f);
    const float reach[3] = {1.0f, 1.0f, 1.0f};
    std::vector<int> agents;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i) {
        engine::Vector3 onMesh;
        // Only the snapped position is needed here; the polygon reference matters later, when a
        // target is requested.
        mesh.nearestPoly(points[i % points.size()], reach, onMesh);
        agents.push_back(crowd->addAgent(engine::dtVec(onMesh), &params));
    }
    std::vector<engine::Vector3> positions(agents.size());
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRetargetFrames == 0)
            for (std::size_t i = 0; i < agents.size(); ++i) {
                engine::Vector3 onMesh;
                const dtPolyRef ref = mesh.nearestPoly(points[target(i, frame / kRetargetFrames, points.size())],
                                                       engine::NavMesh::kQueryHalfExtents, onMesh);
                crowd->requestMoveTarget(agents[i], ref, engine::dtVec(onMesh));
            }
        crowd->update(static_cast<float>(kFrameSeconds), nullptr);
        // Copying every position out stands in for what a caller needs from the crowd each frame,
        // and DoNotOptimize keeps the compiler from dropping the copies.
        for (std::size_t i = 0; i < agents.size(); ++i) positions[i] = engine::fromDt(crowd->getAgent(agents[i])->npos);
        benchmark::DoNotOptimize(positions.data());
        ++frame;
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}

void meshBuild100m(benchmark::State& state) {
    BenchWorld bench;
    for (auto _ : state) {
        bench.navigation->rebuild();
        // The library expects seconds, so a build of 85 ms is passed as 0.085. Only the time the
        // service reports for the build counts, not the rest of the rebuild call.
        state.SetIterationTime(bench.navigation->lastBuildMilliseconds() / 1000.0);
    }
    state.counters["polygons"] = bench.navigation->polygonCount();
}

// The machine is shared and noisy: the ratio compares medians of repeated runs.
BENCHMARK(navigationWorldAgents)->Arg(50)->Arg(200)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rawCrowdAgents)->Arg(50)->Arg(200)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// UseManualTime makes the library use the value given to SetIterationTime instead of its own
// clock.
BENCHMARK(meshBuild100m)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Prints ours / raw per agent count (medians when repeated) after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores one time per run name. If single repetitions are reported too, the median that
    // follows them overwrites their entry.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* n : {"50", "200"}) {
            // The library builds these names from the function, argument, iterations and
            // repetitions, so a change to the registrations above has to be made here too.
            // Otherwise the lookup finds nothing and the ratio line is silently left out, as it is
            // when a filter skips one of the pair.
            const auto ours = times_.find(std::string("navigationWorldAgents/") + n + "/iterations:3000/repeats:5");
            const auto raw = times_.find(std::string("rawCrowdAgents/") + n + "/iterations:3000/repeats:5");
            if (ours != times_.end() && raw != times_.end())
                std::printf("ratio NavigationWorld / raw DetourCrowd, %s agents: %.3f\n", n,
                            ours->second / raw->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace nav_bench

// Passing the reporter replaces the default console one; it still prints the usual table through
// its base class, and the ratios come last, from Finalize.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    nav_bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
