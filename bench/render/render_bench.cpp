// Frames per second of a 500-object lit scene (crates in two materials on a
// ground, a sun with shadows, two lamps) at 1280x720 on the GL backend
// (run it under SDL_VIDEODRIVER=offscreen for Mesa's software renderer, or on a
// desktop for the real GPU): each object drawn alone against instanced batches,
// and the lowest against the highest quality level, and the sprint's radial blur
// on the camera against none. Then 20 smoke systems of 256
// particles each over the same ground: simulation, sorting and the billboards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/windowed_frames.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/camera_effects/radial_blur.h"

namespace {

// Builds a scene in a fresh world for each case, runs three untimed frames, then times whole
// frames on the wall clock and reports frames per second with draw and particle counts. The cases
// share one window, which main opens before any of them runs and keeps alive until they are done.
// Lit cases also leave their frame rate in a map under a label, and main reads pairs of labels
// back afterwards to print the speed ratios.
constexpr int kObjects = 500;
constexpr int kParticleSystems = 20;


// Fills the world with 500 drawn objects, the ground and 499 crates. Without a camera tagged and
// placed here the renderer would have no view of them.
void buildScene(engine::World& world, bool radialBlur) {
    engine::Object& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 12, -38});
    eye.transform().setEulerAngles({18, 0, 0});
    eye.addComponent<engine::Camera>();
    if (radialBlur) eye.addComponent<platform::RadialBlur>();
    engine::Object& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>();
    for (int i = 0; i < 2; ++i) {
        engine::Object& lamp = world.createObject("Lamp");
        lamp.transform().setPosition({i == 0 ? -10.0f : 10.0f, 3, 0});
        auto* light = lamp.addComponent<engine::Light>();
        light->setLightType(engine::LightType::Point);
        // The farthest crate centre lies about 34 m from the opposite lamp, so 40 m leaves some
        // room; widening the grid means checking this again.
        light->setRange(40);  // reaches every object, so the light sets stay shared
    }
    const std::shared_ptr<engine::Material> materials[] = {
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.7f, 0.3f, 0.2f)),
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.3f, 0.5f, 0.7f)),
    };
    engine::Object& ground = world.createObject("Ground");
    ground.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Plane, {80, 0, 80});
    ground.addComponent<engine::MeshRenderer>()->setSharedMaterial(materials[0]);
    // Rows of 25 at 1.6 m spacing, centred near x = 0: crate 30 is column 5 of row 1, at x = -11
    // and z = -10.4. The last row holds 24, since the ground takes one of the 500.
    for (int i = 0; i < kObjects - 1; ++i) {
        engine::Object& o = world.createObject("Prop");
        o.transform().setPosition(
            {static_cast<float>(i % 25) * 1.6f - 19, 0.5f, static_cast<float>(i / 25) * 1.6f - 12});
        // Turns each crate differently from its neighbours: crate 10 gets 370 % 360 = 10 degrees.
        // A unit box is 1.41 m across its diagonal, less than the spacing, so no angle makes two
        // crates touch.
        o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        o.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Box, engine::Vector3::one());
        // Neighbours alternate between the two materials, so crates that can share a batch are
        // never next to each other in creation order.
        o.addComponent<engine::MeshRenderer>()->setSharedMaterial(materials[i % 2]);
    }
}

void litScene(benchmark::State& state, const char* label, bool instancing, int quality, float renderScale = 1,
              engine::RenderBackend backend = engine::RenderBackend::OpenGL, bool radialBlur = false) {
    engine::QualitySettings::setQualityLevel(quality);
    engine::QualitySettings::setRenderScale(renderScale);
    engine::World world;
    engine::Renderer renderer(world, backend);
    renderer.setInstancing(instancing);
    buildScene(world, radialBlur);
    bench::windowedFrames(state, world, label);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

// The quoted label is the key main looks up for its ratios. Renaming it here alone makes that
// ratio line vanish without an error.
BENCHMARK_CAPTURE(litScene, naive_q3, "naive_q3", false, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(litScene, instanced_q3, "instanced_q3", true, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(litScene, instanced_q0, "instanced_q0", true, 0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(litScene, instanced_q5, "instanced_q5", true, 5)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The engine's own share of a frame: culling, lights, batching and the world's frame, no GL.
BENCHMARK_CAPTURE(litScene, instanced_q3_half_scale, "instanced_q3_half_scale", true, 3, 0.5f)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// The same frame drawn into the camera's own image first, then through the blur onto the screen.
BENCHMARK_CAPTURE(litScene, instanced_q3_radial_blur, "instanced_q3_radial_blur", true, 3, 1.0f,
                  engine::RenderBackend::OpenGL, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(litScene, bookkeeping_only_q5, "bookkeeping_only_q5", true, 5, 1.0f, engine::RenderBackend::Null)
    ->Unit(benchmark::kMillisecond);

// A soft round puff, so the blending costs what smoke costs.
std::shared_ptr<engine::Material> smokeMaterial() {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1 across the image: x = 0 gives -0.984 and x = 31 gives
            // -0.016, so the puff is centred between the middle pixels.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Opacity falls evenly from the middle to zero at radius 1. The corners lie at about
            // 1.39, and without the clamp their negative value would not convert to a byte.
            const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            pixels.insert(pixels.end(), {200, 200, 200, static_cast<std::uint8_t>(a * 255)});
        }
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Transparent);
    material->setTexture(std::make_shared<engine::Texture>(kSize, kSize, std::move(pixels)));
    return material;
}

// `size` metres at birth, growing 2.5 times: smoke fills the screen many times over, sparks barely.
void particles(benchmark::State& state, engine::RenderBackend backend, float size) {
    engine::QualitySettings::setQualityLevel(5);  // the whole budget: 256 per system
    engine::QualitySettings::setRenderScale(1);
    engine::World world;
    engine::Renderer renderer(world, backend);
    engine::Object& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 6, -22});
    eye.transform().setEulerAngles({12, 0, 0});
    eye.addComponent<engine::Camera>();
    world.createObject("Sun").addComponent<engine::Light>();
    engine::Object& ground = world.createObject("Ground");
    ground.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Plane, {80, 0, 80});
    ground.addComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.5f, 0.5f, 0.45f)));
    const std::shared_ptr<engine::Material> smoke = smokeMaterial();
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < kParticleSystems; ++i) {
        engine::Object& o = world.createObject("Smoke");
        o.transform().setPosition({static_cast<float>(i % 5) * 5 - 10, 0.5f, static_cast<float>(i / 5) * 5 - 6});
        o.transform().setEulerAngles({-90, 0, 0});
        auto* ps = o.addComponent<engine::ParticleSystem>();
        ps->setSharedMaterial(smoke);
        ps->setStartLifetime(2);
        ps->setStartSpeed(1.5f);
        ps->setStartSize(size);
        ps->setEndSize(2.5f);
        ps->setEndColor(engine::Color(1, 1, 1, 0));
        ps->setEmissionRate(200);  // above what 256 living 2 s replace: the systems stay full
        ps->emit(engine::ParticleSystem::kMaxParticles);
        systems.push_back(ps);
    }
    bench::windowedFrames(state, world, {}, backend == engine::RenderBackend::OpenGL);
    int live = 0;
    for (const engine::ParticleSystem* ps : systems) live += ps->particleCount();
    state.counters["particles"] = live;
    state.counters["drawn_particles"] = renderer.stats().cameras.at(0).particles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}

// Smoke and sparks differ only in start size, so the gap between the two cases is the cost of
// covering more pixels.
BENCHMARK_CAPTURE(particles, gl_20x256_smoke, engine::RenderBackend::OpenGL, 0.8f)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(particles, gl_20x256_sparks, engine::RenderBackend::OpenGL, 0.05f)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// Simulation, culling and the back-to-front sort alone.
BENCHMARK_CAPTURE(particles, bookkeeping_only_20x256, engine::RenderBackend::Null, 0.8f)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (bench::runWindowed(argc, argv, "render bench") != 0) return 1;
    bench::printRatio("instanced / naive", "instanced_q3", "naive_q3");
    bench::printRatio("quality 0 / quality 5", "instanced_q0", "instanced_q5");
    bench::printRatio("render scale 0.5 / 1", "instanced_q3_half_scale", "instanced_q3");
    bench::printRatio("radial blur / none", "instanced_q3_radial_blur", "instanced_q3");
    return 0;
}
