/*
 * Sets up the gameplay world, its services and its scenes in dependency order, then steps the
 * world until the level is in place.
 */
#include "bench/support/headless_gameplay.h"

#include "engine/prefs/data_folder.h"

namespace bench {

HeadlessGamePlay::HeadlessGamePlay(const std::filesystem::path& folder) {
    engine::prefs::setDataFolder(folder);
    world_ = std::make_unique<engine::World>(engine::WorldOptions{folder / "prefs.json", 1});
    app::Options options;
    options.headless = true;
    services_ = std::make_unique<app::GameServices>(*world_, options);
    services_->navigation.setCacheEnabled(false);
    scenes_ = std::make_unique<engine::SceneManager>(*world_);
}

// The scenes go before the services they use, and those before the world.
HeadlessGamePlay::~HeadlessGamePlay() {
    scenes_.reset();
    services_.reset();
    world_.reset();
}

void HeadlessGamePlay::load() {
    scenes_->loadScene("GamePlay", engine::LoadMode::Single);
    // Gives Env1 up to ten frames to appear; the extra frame below runs whether or not it was
    // found.
    for (int i = 0; i < 10 && !world_->findScene("Env1"); ++i) world_->frame(kFrameSeconds);
    world_->frame(kFrameSeconds);
}

}  // namespace bench
