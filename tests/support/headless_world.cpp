/*
 * Runs an engine world on a temporary folder that holds its preference file, and moves it forward
 * in fixed frames. The constructor resets process-wide state before it builds the world and then
 * the scene manager, which is handed that world; teardown and restart therefore release the scene
 * manager first. Unhandled names gather while the world lives and become test failures when it is
 * destroyed.
 */
#include "tests/support/headless_world.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/content/scenes.h"
#include "engine/core/asset.h"
#include "engine/core/handled_names.h"
#include "engine/core/process_static.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"

namespace testing_support {
namespace {
// mkdtemp creates the folder and overwrites the X's in place, so it needs a writable string and
// gives each run a folder of its own.
std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fps-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}
}  // namespace

HeadlessWorld::HeadlessWorld(std::uint64_t seed) : seed_(seed), folder_(makeTempFolder()) {
    prefsFile_ = folder_ / "prefs.json";
    engine::log::setConsoleEnabled(false);
    engine::prefs::setDataFolder(folder_);
    engine::resetProcessStatics();
    engine::takeUnhandledNameReports();  // what ran before this world is not its fault
    engine::AssetStore::clearCache();
    world_ = std::make_unique<engine::World>(engine::WorldOptions{prefsFile_, seed_});
    scenes_ = std::make_unique<engine::SceneManager>(*world_);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes before the reports are taken, so that names called during its teardown count
    // as well.
    scenes_.reset();
    world_.reset();
    // A test that means to provoke an unhandled name takes the report itself.
    for (const engine::UnhandledNameReport& report : engine::takeUnhandledNameReports())
        if (failOnUnhandledNames && std::find(allowedUnhandled_.begin(), allowedUnhandled_.end(), report.name) ==
                                        allowedUnhandled_.end())
            ADD_FAILURE() << report.line;
    engine::resetProcessStatics();
    engine::prefs::setDataFolder({});
    // The overload with an error code keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void HeadlessWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->frame(kFrameSeconds);
}

void HeadlessWorld::advance(double seconds) {
    // The slack absorbs rounding: half a second is 30 frames, but their sum may end a hair below
    // 0.5 and would otherwise cost a 31st.
    double end = world_->clock().unscaledTime + seconds - 1e-9;
    while (world_->clock().unscaledTime < end) world_->frame(kFrameSeconds);
}

void HeadlessWorld::restart() {
    scenes_.reset();
    // Reset explicitly, because the assignment below builds the new world before it would release
    // the old one, and two would be alive at once.
    world_.reset();
    engine::resetProcessStatics();
    world_ = std::make_unique<engine::World>(engine::WorldOptions{prefsFile_, seed_});
    scenes_ = std::make_unique<engine::SceneManager>(*world_);
}

std::vector<std::string> HeadlessWorld::loadSceneJson(std::string_view json, const std::string& name) {
    engine::Scene& scene = world_->createScene(name);
    world_->setActiveScene(scene);
    auto errors = engine::buildSceneText(scene, json, name + ".json");
    if (errors.empty()) world_->sceneLoaded(scene);
    return errors;
}

bool HeadlessWorld::loadScene(const std::string& name) {
    scenes_->loadScene(name, engine::LoadMode::Single);
    step();
    return engine::activeSceneName() == name;
}

}  // namespace testing_support
