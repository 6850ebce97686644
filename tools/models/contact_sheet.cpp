// Renders every model of a family from four sides on a turntable, one PNG per family (a
// model's low-detail companion in the row below it), and the arms holding a rifle from the
// player's eye, to look at the set as a player would. Needs GL: run it under
// SDL_VIDEODRIVER=offscreen.
//   model_contact_sheet --models DIR --out DIR
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/model/gltf_loader.h"
#include "engine/model/low_detail_companion.h"
#include "engine/model/model.h"
#include "engine/model/model_spawn.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tools/models/catalogue.h"

namespace {

using engine::Vector3;

// One view is 220 pixels square and shows one unit of the world each way. A sheet of three rows is
// thus 880 by 660 pixels, and its shape matches the area the camera has to cover.
constexpr int kCellPixels = 220;
constexpr float kCellMetres = 1.0f;
// Right side, three-quarter front, left side, three-quarter back (a model faces +Z; the camera looks along +Z).
constexpr float kTurns[] = {90, 140, 270, 320};

// Returns false so that a caller can report the reason and give up in one statement.
bool failed(const std::string& why) {
    std::cerr << why << "\n";
    return false;
}

// A key light from above the camera's left, a fill from its right, a rim from behind.
void studioLights(engine::World& world) {
    for (const auto& [name, yaw, pitch, intensity] :
         {std::tuple{"Key", 25.0f, 40.0f, 0.95f}, std::tuple{"Fill", -50.0f, 15.0f, 0.45f},
          std::tuple{"Rim", 200.0f, 25.0f, 0.4f}}) {
        engine::Object& sun = world.createObject(name);
        sun.transform().setLocalEulerAngles({pitch, yaw, 0});
        auto* light = sun.addComponent<engine::Light>();
        light->setLightType(engine::LightType::Directional);
        light->setIntensity(intensity);
    }
}

// The model must have geometry, as its bounds decide both scale and placement.
void turntable(engine::World& world, const engine::Model& model, Vector3 at, float yaw) {
    const engine::Bounds bounds = model.meshOf("")->bounds();
    const Vector3 size = bounds.size();
    // The longest side is brought to 0.85 of a cell, so a body 1.7 tall is halved. Models are
    // scaled one by one, which means sizes cannot be compared between rows.
    const float scale = 0.85f * kCellMetres / std::max({size.x, size.y, size.z});
    engine::Object& disc = world.createObject("Turntable");
    disc.transform().setPosition(at + Vector3{0, -0.45f * kCellMetres, 0.3f});
    disc.addComponent<engine::MeshFilter>()->setPrimitive(engine::Primitive::Cylinder, {0.8f, 0.02f, 0.8f});
    disc.addComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.42f, 0.44f, 0.47f)));
    engine::Object& holder = world.createObject("Model");
    const engine::Quaternion turn = engine::Quaternion::euler(0, yaw, 0);
    // The model's centre over the turntable, its lowest point on it.
    const Vector3 centre = turn * (bounds.center * scale);
    // The height at which the model's centre must sit for its lowest point to be at -0.44. A model
    // 0.8 tall after scaling has its centre 0.4 above that, at -0.04. A turn about the upright
    // axis leaves heights alone, so the unturned bounds serve for any yaw.
    const float lift = -0.44f * kCellMetres - (bounds.min().y - bounds.center.y) * scale;
    // The holder scales and turns the model about its origin, not its centre. Taking away the
    // centre, scaled and turned in the same way, puts the middle of the model over the disc.
    holder.transform().setPositionAndRotation(at + Vector3{-centre.x, lift - centre.y, 0.3f - centre.z}, turn);
    holder.transform().setLocalScale(Vector3::one() * scale);
    engine::spawnModelNodes(model, holder.transform());
}

// `files` are the rows' model files.
bool sheet(const std::string& family, const std::vector<std::filesystem::path>& files,
           const std::filesystem::path& out) {
    const int columns = static_cast<int>(std::size(kTurns)), rows = static_cast<int>(files.size());
    std::string error;
    // Opened before the renderer because OpenGL calls need a context. Being declared first, the
    // window is also destroyed last, after the renderer and the world.
    auto window =
        engine::Window::open({"contact sheet", columns * kCellPixels, rows * kCellPixels, false, false, false}, error);
    if (!window) return failed(error);
    engine::World world({std::filesystem::temp_directory_path() / "model_contact_sheet_prefs.json", 1});
    world.setActiveScene(world.createScene("ContactSheet"));
    engine::Renderer renderer(world, engine::RenderBackend::OpenGL);
    engine::RenderSettings::setFog(false);
    engine::RenderSettings::setAmbientLight(engine::Color(0.38f, 0.4f, 0.45f));

    // Columns run to the right from x = 0 and rows run down from y = 0, so the sheet's middle is
    // at half the width and minus half the height.
    const float width = columns * kCellMetres, height = rows * kCellMetres, distance = 40.0f;
    engine::Object& eye = world.createObject("Camera");
    auto* camera = eye.addComponent<engine::Camera>();
    camera->setClearFlags(engine::CameraClear::SolidColor);
    camera->setBackgroundColor(engine::Color(0.66f, 0.7f, 0.74f));
    // The vertical angle that just spans all rows at this distance: three rows at 40 give about
    // 4.3 degrees. So narrow a view keeps perspective slight, and outer cells are seen from nearly
    // the same side as the middle ones.
    camera->setFieldOfView(2 * std::atan(height / 2 / distance) * engine::mathf::rad2Deg);
    camera->setFarClipPlane(100);
    // Five up over a distance of forty tilts the view down by about 7 degrees.
    eye.transform().setPosition({width / 2, -height / 2 + 5.0f, -distance});  // a little from above
    eye.transform().lookAt({width / 2, -height / 2, 0});
    studioLights(world);
    for (int row = 0; row < rows; ++row) {
        const auto model = engine::loadGltfModel(files[row], error);
        // One unreadable file gives up the whole sheet, and no picture is written for the family.
        if (!model) return failed(error);
        for (int col = 0; col < columns; ++col)
            turntable(world, *model, {(col + 0.5f) * kCellMetres, -(row + 0.5f) * kCellMetres, 0}, kTurns[col]);
        std::cout << family << " row " << row + 1 << ": " << files[row].stem().string() << "\n";
    }
    window->updateScreen();
    // A single step draws the scene; the screenshot has to come after it.
    world.frame(1.0 / 60);
    const auto file = out / (family + ".png");
    const bool saved = window->screenshot(file);
    std::cout << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
}

// What the player sees: the arms holding the rifle from the camera, the grip at the weapon pivot.
bool firstPersonView(const std::filesystem::path& models, const std::filesystem::path& out) {
    std::string error;
    auto window = engine::Window::open({"first person", 640, 360, false, false, false}, error);
    if (!window) return failed(error);
    engine::World world({std::filesystem::temp_directory_path() / "model_contact_sheet_prefs.json", 1});
    world.setActiveScene(world.createScene("FirstPerson"));
    engine::Renderer renderer(world, engine::RenderBackend::OpenGL);
    engine::RenderSettings::setFog(false);
    engine::RenderSettings::setAmbientLight(engine::Color(0.38f, 0.4f, 0.45f));
    engine::Object& eye = world.createObject("Camera");
    auto* camera = eye.addComponent<engine::Camera>();
    camera->setClearFlags(engine::CameraClear::SolidColor);
    camera->setBackgroundColor(engine::Color(0.66f, 0.7f, 0.74f));
    camera->setFieldOfView(60);
    // The catalogue's boxes let the arms reach back past the camera's z of -0.5, so geometry lies
    // close to the eye and a larger near distance could cut it away.
    camera->setNearClipPlane(0.05f);
    // The pivot stays at the origin and the eye moves instead, which puts the grip 0.14 to the
    // right, 0.19 below and 0.5 ahead.
    eye.transform().setPosition({-0.14f, 0.19f, -0.5f});
    studioLights(world);
    engine::Object& pivot = world.createObject("WeaponPivot");
    // Both models hang on one pivot with no offset of their own, so the hands meet the rifle only
    // if the two recipes agree on where the origin lies.
    for (const char* name : {"fp_arms", "assault_rifle"}) {
        const auto model = engine::loadGltfModel(models / (std::string(name) + ".glb"), error);
        if (!model) return failed(error);
        engine::spawnModelNodes(*model, pivot.transform());
    }
    window->updateScreen();
    world.frame(1.0 / 60);
    const auto file = out / "first_person.png";
    const bool saved = window->screenshot(file);
    std::cout << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The options are read by position, so they must be given in this order.
    if (args.size() != 4 || args[0] != "--models" || args[2] != "--out") {
        std::cerr << "usage: model_contact_sheet --models DIR --out DIR\n";
        return 2;
    }
    // The map sorts families by name, while files within a family keep the catalogue's order.
    std::map<std::string, std::vector<std::filesystem::path>> families;
    for (const auto& entry : mdl::catalogue()) {
        const std::filesystem::path file = std::filesystem::path(args[1]) / (entry.name + ".glb");
        // Added without looking whether the file exists, so a missing model makes its sheet fail
        // instead of quietly losing a row. The companion follows at once, which places it in the
        // next row.
        families[entry.family].push_back(file);
        if (std::error_code absent; std::filesystem::exists(engine::lowDetailCompanion(file), absent))
            families[entry.family].push_back(engine::lowDetailCompanion(file));
    }
    std::filesystem::create_directories(args[3]);
    // The first sheet to fail ends the run with 1, before the remaining families and the
    // first-person picture. Wrong arguments give 2.
    for (const auto& [family, files] : families)
        if (!sheet(family, files, args[3])) return 1;
    return firstPersonView(args[1], args[3]) ? 0 : 1;
}
