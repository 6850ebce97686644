// What the models cost. The load of the whole generated set (parse, checks, meshes,
// atlases), and frames per second at 1280x720 on the GL backend (run it under
// SDL_VIDEODRIVER=offscreen for Mesa's software renderer) of a lit ground with no
// soldiers, with 10 soldiers built as today's soldier template draws them (boxes,
// capsules and spheres read from the template file), and with 10 model soldiers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_root.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/model/gltf_loader.h"
#include "engine/model/model.h"
#include "engine/model/model_spawn.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace {

constexpr int kSoldiers = 10;
const std::filesystem::path kModels = std::filesystem::path(FPS_GENERATED_ASSETS_DIR) / "models";
const std::filesystem::path kSoldierTemplate =
    std::filesystem::path(FPS_SOURCE_CONTENT_DIR) / "resources" / "Soldiers" / "SoldierWoodland.json";

engine::Window* window = nullptr;
std::map<std::string, double> fpsByCase;

void loadModelSet(benchmark::State& state) {
    std::size_t files = 0, triangles = 0;
    for (auto _ : state) {
        files = triangles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
            std::string error;
            const auto model = engine::loadGltfModel(entry.path(), error);
            if (!model) state.SkipWithError(error.c_str());
            if (!model) return;
            ++files, triangles += model->triangleCount();
            benchmark::DoNotOptimize(model);
        }
    }
    state.counters["models"] = static_cast<double>(files);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(loadModelSet)->Unit(benchmark::kMillisecond);

// Today's soldier: every object of the template that shows a primitive, with its material.
void primitiveParts(const nlohmann::json& node, engine::World& world, engine::Transform& parent) {
    engine::Object& o = world.createObject(node.value("name", "Part"));
    o.transform().setParent(&parent, false);
    if (node.contains("position"))
        o.transform().setLocalPosition({node["position"][0], node["position"][1], node["position"][2]});
    if (node.contains("rotation"))
        o.transform().setLocalEulerAngles({node["rotation"][0], node["rotation"][1], node["rotation"][2]});
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c["type"] == "MeshFilter")
            for (const engine::EnumEntry& e : engine::EnumNames<engine::Primitive>::entries)
                if (e.name == c["mesh"].get<std::string>())
                    o.addComponent<engine::MeshFilter>()->setPrimitive(static_cast<engine::Primitive>(e.value),
                                                                       {c["size"][0], c["size"][1], c["size"][2]});
        if (c["type"] == "MeshRenderer")
            o.addComponent<engine::MeshRenderer>()->setSharedMaterial(
                engine::Material::load(c["materials"][0].get<std::string>()));
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        primitiveParts(child, world, o.transform());
}

enum class Soldiers { None, Primitives, Models };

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
    std::ifstream in(kSoldierTemplate);
    const nlohmann::json soldierTemplate = nlohmann::json::parse(in, nullptr, false);
    std::string error;
    const auto model =
        kind == Soldiers::Models ? engine::loadGltfModel(kModels / "soldier_woodland.glb", error) : nullptr;
    if (kind == Soldiers::Models && !model) return state.SkipWithError(error.c_str());
    for (int i = 0; kind != Soldiers::None && i < kSoldiers; ++i) {
        engine::Object& holder = world.createObject("Soldier");
        holder.transform().setPosition({static_cast<float>(i % 5) * 1.4f - 2.8f, 0, static_cast<float>(i / 5) * 2.0f});
        holder.transform().setEulerAngles({0, 180.0f + static_cast<float>(i * 23 % 60) - 30, 0});
        if (kind == Soldiers::Models)
            engine::spawnModelNodes(*model, holder.transform());
        else
            primitiveParts(soldierTemplate["objects"][0], world, holder.transform());
    }
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);  // uploads and first-use compiles stay out of the timing
    window->finishDrawing();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window->updateScreen();
        world.frame(1.0 / 60);
        window->swap();
        window->finishDrawing();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fpsByCase[label] = static_cast<double>(frames) / seconds;
    state.counters["fps"] = fpsByCase[label];
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}
BENCHMARK_CAPTURE(soldiersInView, none, "none", Soldiers::None)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(soldiersInView, primitives_10, "primitives_10", Soldiers::Primitives)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(soldiersInView, models_10, "models_10", Soldiers::Models)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    engine::setContentRoot(FPS_SOURCE_CONTENT_DIR);
    std::string error;
    auto opened = engine::Window::open({"model bench", 1280, 720, false, false}, error);
    if (!opened) {
        std::fprintf(stderr, "model_bench: %s\n", error.c_str());
        return 1;
    }
    window = opened.get();
    std::printf("%s\n", window->description().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (fpsByCase.count("models_10") && fpsByCase.count("primitives_10"))
        std::printf("10 model soldiers / 10 primitive soldiers: %.2fx (%.1f fps against %.1f fps)\n",
                    fpsByCase["models_10"] / fpsByCase["primitives_10"], fpsByCase["models_10"],
                    fpsByCase["primitives_10"]);
    return 0;
}
