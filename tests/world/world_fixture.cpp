/*
 * Sets up a soldier level with prop templates and gives tests ways to fill it and move the player.
 * The constructor hands the base fixture a level, a step that copies content folders, and the
 * navigation choice. After that, place() and build() add objects and step the level before
 * returning, so a test can use them at once.
 */
#include "tests/world/world_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "engine/content/content_root.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"

namespace world_test {
namespace {

// The player's camera carries the footsteps the rustles read.
constexpr const char* kPlayerCamera = R"(
    {"name": "Main Camera", "tag": "MainCamera", "layer": 11, "position": [0, 0.6, 0], "components": [
      {"type": "Camera"},
      {"type": "Footsteps", "foliageRustleVol": 0.6,
       "foliageRustles": ["sounds/foliage_rustle_1.wav", "sounds/foliage_rustle_2.wav"]}]})";

}  // namespace

WorldFixture::WorldFixture(Navigation navigation)
    : SoldierFixture(
          storyLevel(kPlayerCamera),
          [] {
              const std::filesystem::path root = engine::contentRoot();
              const std::filesystem::path source = std::filesystem::path(FPS_SOURCE_CONTENT);
              // A plain copy takes the files directly in each folder and no subfolders, and throws
              // if a file is already there.
              for (const char* folder : {"resources/World", "resources/Env"})
                  std::filesystem::copy(source / folder, root / folder);
          },
          navigation) {}

engine::Object& WorldFixture::place(std::string_view templatePath, engine::Vector3 position) {
    std::vector<std::string> errors;
    engine::TemplateRef source = engine::loadTemplate(templatePath, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    engine::Object* placed = engine::spawn(source, position, engine::Quaternion::identity());
    // The result is a reference, so there is nothing to return without an object; the exception
    // ends the test.
    if (!placed) throw std::runtime_error("nothing from " + std::string(templatePath));
    headless.step();
    return *placed;
}

void WorldFixture::build(std::string_view sceneJson) {
    std::vector<std::string> errors = headless.loadSceneJson(sceneJson, "Props");
    // A failed ASSERT leaves only this function, and the calling test runs on.
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    headless.step();
}

void WorldFixture::stepPlayerTo(engine::Vector3 feet) {
    // The body's origin is 1 above its feet.
    player->transform().setPosition(feet + engine::Vector3{0, 1, 0});
    headless.step(2);
}

engine::Object& WorldFixture::mustFind(std::string_view name) {
    // Several objects may share a name; the first one found is returned.
    std::vector<engine::Object*> found = named(name);
    if (found.empty()) throw std::runtime_error("no object " + std::string(name));
    return *found.front();
}

}  // namespace world_test
