// What the models cost. The load of the whole generated set as the game loads it (parse,
// checks, meshes, atlases, each low-detail companion measured against its model), and
// frames per second at 1280x720 on the GL backend (run it under SDL_VIDEODRIVER=offscreen
// for Mesa's software renderer) of a lit ground with no soldiers and with 10 model soldiers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "bench/support/windowed_frames.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/model/low_detail_companion.h"
#include "engine/model/model.h"
#include "engine/model/model_spawn.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"

namespace {

// The grid below puts five soldiers in a row, so ten make two rows. The "models_10" label and the
// ratio text in main spell the number out and have to change with it.
constexpr int kSoldiers = 10;
const std::filesystem::path kModels = std::filesystem::path(FPS_GENERATED_ASSETS_DIR) / "models";

void loadModelSet(benchmark::State& state) {
    std::set<std::filesystem::path> models, companions;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) models.insert(entry.path());
    // Gathered before the timed loop so that a companion can be recognised by path alone, wherever
    // it falls in the set's order.
    for (const auto& file : models) companions.insert(engine::lowDetailCompanion(file));
    std::size_t files = 0, triangles = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counters give the size of one load of the set, not a sum
        // over iterations.
        files = triangles = 0;
        for (const auto& file : models) {
            if (companions.count(file)) continue;  // loaded with its model
            std::string error;
            const auto model = engine::loadModelWithCompanion(file, error);
            if (!model) state.SkipWithError(error.c_str());
            // SkipWithError only marks the run as failed and does not leave the function; without
            // this return the null model would be dereferenced below.
            if (!model) return;
            ++files, triangles += model->triangleCount();
            benchmark::DoNotOptimize(model);
        }
    }
    state.counters["models"] = static_cast<double>(files);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(loadModelSet)->Unit(benchmark::kMillisecond);

enum class Soldiers { None, Models };

// Builds the scene outside the timed part, then hands the world to windowedFrames. Both cases
// share camera, light and ground, so their difference is the cost of the soldiers.
void soldiersInView(benchmark::State& state, const char* label, Soldiers kind) {
    engine::QualitySettings::setQualityLevel(3);
    engine::World world;
    engine::Renderer renderer(world, engine::RenderBackend::OpenGL);
    engine::Object& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1.7f, -7});
    eye.transform().setEulerAngles({6, 0, 0});
    eye.addComponent<engine::Camera>();
    engine::Object& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>();
    engine::Object& ground = world.createObject("Ground");
    ground.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Plane, {80, 0, 80});
    ground.addComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.5f, 0.5f, 0.45f)));
    std::string error;
    // Loaded once and used for every soldier. With Soldiers::None it stays null, which is not an
    // error.
    const auto model =
        kind == Soldiers::Models ? engine::loadModelWithCompanion(kModels / "soldier_woodland.glb", error) : nullptr;
    if (kind == Soldiers::Models && !model) return state.SkipWithError(error.c_str());
    // The test on kind keeps the null model of the empty case from being dereferenced in the body.
    for (int i = 0; kind != Soldiers::None && i < kSoldiers; ++i) {
        engine::Object& holder = world.createObject("Soldier");
        // Columns are 1.4 apart and centred on x = 0, rows 2 apart: i = 7 gives column 2, row 1,
        // so x = 0 and z = 2.
        holder.transform().setPosition({static_cast<float>(i % 5) * 1.4f - 2.8f, 0, static_cast<float>(i / 5) * 2.0f});
        // Varies the yaw by -30 to 29 degrees around a half turn, the same every run: i = 3 gives
        // 69 % 60 = 9, so 159 degrees.
        holder.transform().setEulerAngles({0, 180.0f + static_cast<float>(i * 23 % 60) - 30, 0});
        engine::spawnModelNodes(*model, holder.transform());
    }
    bench::windowedFrames(state, world, label);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}
BENCHMARK_CAPTURE(soldiersInView, none, "none", Soldiers::None)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(soldiersInView, models_10, "models_10", Soldiers::Models)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (bench::runWindowed(argc, argv, "model bench") != 0) return 1;
    // The last two arguments repeat the labels given to soldiersInView, so rename them together.
    bench::printRatio("10 model soldiers / none", "models_10", "none");
    return 0;
}
