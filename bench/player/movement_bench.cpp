// The player's movement cost: one physics step and one frame of the walker on
// their own, and a whole simulated frame with the player running across a level
// floor. The walker's own share is what the step and frame cases measure; the
// whole frame adds Bullet's step and the rest of the loop for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Level {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::InputSystem> input;
    FPSRigidBodyWalker* walker = nullptr;

    Level() {
        world = std::make_unique<engine::World>(
            engine::WorldOptions{std::filesystem::temp_directory_path() / "movement_bench_prefs.json", 1});
        physics = std::make_unique<engine::PhysicsWorld>(*world);
        input = std::make_unique<engine::InputSystem>(*world);
        input->setBindings({});
        engine::Object& ground = world->createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>()->setSize({2000, 1, 2000});
        engine::Object& camera = world->createObject("Camera");
        engine::Object& player = world->createObject("Player");
        player.setLayer(11);
        player.transform().setPosition({0, 1, 0});
        player.addComponent<engine::Rigidbody>()->setMass(80);
        player.addComponent<engine::CapsuleCollider>();
        player.addComponent<InputControl>();
        player.addComponent<FPSPlayer>();
        walker = player.addComponent<FPSRigidBodyWalker>();
        walker->CameraObj = &camera;
        walker->clipMask = 1;
        walker->limitedSprint = false;  // keeps the run steady for as long as the benchmark needs
        engine::Input::setVirtualAxis("Joystick Move Y", 1);
        for (int i = 0; i < 60; ++i) world->frame(kFrameSeconds);
    }
};

Level& level() {
    static Level l;
    return l;
}

void BM_WalkerPhysicsStep(benchmark::State& state) {
    FPSRigidBodyWalker& walker = *level().walker;
    for (auto _ : state) walker.onFixedUpdate();
}
BENCHMARK(BM_WalkerPhysicsStep);

void BM_WalkerFrame(benchmark::State& state) {
    FPSRigidBodyWalker& walker = *level().walker;
    for (auto _ : state) walker.onUpdate();
}
BENCHMARK(BM_WalkerFrame);

void BM_FrameWithRunningPlayer(benchmark::State& state) {
    engine::World& world = *level().world;
    for (auto _ : state) world.frame(kFrameSeconds);
    state.counters["speed"] = level().walker->speed;
}
BENCHMARK(BM_FrameWithRunningPlayer);

}  // namespace

BENCHMARK_MAIN();
