// Our physics queries against bare Bullet on the same world, and one step of a level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;
using physics_detail::toBt;

// Times batches of random raycasts and capsule sweeps twice, once through the engine's Physics
// calls and once straight on the Bullet world beneath them, and then times single physics steps.
// The queries and the level step share one scene, built on first use from a fixed seed, so both
// sides of a comparison meet the same boxes and rays. Stepping moves that shared scene, which is
// why its case is registered after the queries. The crate step builds a world of its own.
constexpr int kRays = 10000;
// Sweeps reuse the first rays of the list, so this must not exceed kRays.
constexpr int kSweeps = 1000;
constexpr float kRayLength = 30;

// 1,000 static boxes on a 100 m square, a floor, and 50 dynamic boxes dropped among them.
struct Level {
    std::unique_ptr<World> world;
    // Built on *world and declared after it, so it is destroyed before the world it refers to.
    std::unique_ptr<PhysicsWorld> physics;
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;

    Level() {
        world = std::make_unique<World>(WorldOptions{std::filesystem::temp_directory_path() / "physics_bench_prefs.json", 1});
        physics = std::make_unique<PhysicsWorld>(*world);
        // Boxes and rays all draw from this one generator, so an extra draw or a changed order
        // moves everything placed after it and makes timings incomparable with earlier runs.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-50, 50), height(0.5f, 4), unit(-1, 1), size(0.5f, 3);
        auto box = [&](Vector3 at, Vector3 extent) -> Object& {
            Object& o = world->createObject("Box");
            o.transform().setPosition(at);
            o.addComponent<BoxCollider>()->setSize(extent);
            return o;
        };
        box({0, -0.5f, 0}, {110, 1, 110});
        for (int i = 0; i < 999; ++i) box({across(rng), height(rng), across(rng)}, {size(rng), size(rng), size(rng)});
        // The undersides start at 6 m or higher, above the highest possible static top of 4 + 1.5
        // = 5.5 m, so no dropped box begins inside a static one.
        for (int i = 0; i < 50; ++i) box({across(rng), 6 + height(rng), across(rng)}, {1, 1, 1}).addComponent<Rigidbody>();
        physics->physicsStep(1.0f / 60);
        for (int i = 0; i < kRays; ++i) {
            // Scaling y before normalizing flattens the rays: draws of (1, 1, 0) become (1, 0.3,
            // 0), about 17 degrees above level instead of 45.
            Vector3 d{unit(rng), unit(rng) * 0.3f, unit(rng)};
            rays.push_back({{across(rng), height(rng), across(rng)}, d.normalized()});
        }
    }
    btDiscreteDynamicsWorld& bare() { return physics->impl().dynamics; }
};

// The first caller pays for the build; callers fetch the level before their timed loop, so that
// cost is not measured.
Level& level() {
    static Level l;
    return l;
}

void BM_RaysOurs(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (const auto& r : l.rays) hits += Physics::raycast(r.origin, r.direction, hit, kRayLength);
        // Keeps the compiler from discarding queries whose count nothing else reads.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_RaysBare(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& r : l.rays) {
            // Bullet wants two end points where our call takes a direction and a length, so the
            // end is 30 m along the unit direction.
            const btVector3 from = toBt(r.origin), to = toBt(r.origin + r.direction * kRayLength);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            // Skips triangles facing away from the ray and tests convex shapes with the GJK cast
            // instead of Bullet's default.
            cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            l.bare().rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_CapsuleSweepsOurs(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (int i = 0; i < kSweeps; ++i) {
            const auto& r = l.rays[i];
            hits += Physics::capsuleCast(r.origin, r.origin + Vector3{0, 1.2f, 0}, 0.4f, r.direction, hit, 5);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kSweeps);
}

void BM_CapsuleSweepsBare(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < kSweeps; ++i) {
            const auto& r = l.rays[i];
            // Bullet's capsule height is the distance between the cap centres, so this one is 1.2
            // + 2 * 0.4 = 2 m tall and matches the two points given to capsuleCast.
            btCapsuleShape capsule(0.4f, 1.2f);
            // Bullet places a capsule by its middle: for an origin at y = 2 the cap centres are at
            // 2 and 3.2, and the middle is at 2.6.
            const btVector3 mid = toBt(r.origin + Vector3{0, 0.6f, 0});
            const btTransform from(btQuaternion::getIdentity(), mid);
            const btTransform to(btQuaternion::getIdentity(), mid + toBt(r.direction * 5));
            btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
            l.bare().convexSweepTest(&capsule, from, to, cb, 0);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kSweeps);
}

// One 1/60 s step of the whole level (its bodies settle and sleep as the run goes on).
void BM_StepLevel(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) l.physics->physicsStep(1.0f / 60);
}

// Hears every resting contact, so the step keeps its collision bookkeeping.
class CollisionCounter : public Component {
public:
    void onCollisionStay(const Collision&) override { ++stays; }
    int stays = 0;
};

// 400 awake crates resting on a floor, one 1/60 s step; with the argument 1 each crate listens for collisions.
void BM_StepRestingCrates(benchmark::State& state) {
    World world(WorldOptions{std::filesystem::temp_directory_path() / "physics_bench_prefs.json", 1});
    PhysicsWorld physics(world);
    Object& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>()->setSize({100, 1, 100});
    for (int i = 0; i < 400; ++i) {
        Object& crate = world.createObject("Crate");
        crate.transform().setPosition({static_cast<float>(i % 20) * 2 - 20, 0.5f, static_cast<float>(i / 20) * 2 - 20});
        crate.addComponent<BoxCollider>();
        // Keeps the crates from falling asleep, which would take them out of the work being timed.
        crate.addComponent<Rigidbody>()->setSleepThreshold(0);
        if (state.range(0)) crate.addComponent<CollisionCounter>();
    }
    // One simulated second of settling before the timing starts.
    for (int i = 0; i < 60; ++i) physics.physicsStep(1.0f / 60);
    for (auto _ : state) physics.physicsStep(1.0f / 60);
}

}  // namespace

BENCHMARK(BM_RaysOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaysBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapsuleSweepsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapsuleSweepsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRestingCrates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
