#include "tests/support/game_world.h"

namespace testing_support {
namespace {

app::Options headlessRun() {
    app::Options options;
    options.headless = true;
    return options;
}

}  // namespace

GameWorld::GameWorld(std::uint64_t seed) : HeadlessWorld(seed) { startServices(); }

// Services hold their World: they go first.
GameWorld::~GameWorld() { services_.reset(); }

void GameWorld::restart() {
    services_.reset();
    HeadlessWorld::restart();
    startServices();
}

void GameWorld::startServices() {
    services_ = std::make_unique<app::GameServices>(world(), headlessRun());
    // Every test builds its own level: a cached mesh from another test's level must not answer.
    services_->navigation.setCacheEnabled(false);
}

}  // namespace testing_support
