#include "tests/support/game_world.h"

namespace testing_support {

GameServices::GameServices(engine::World& world)
    : input(world),
      physics(world),
      navigation(world),
      renderer(world, engine::RenderBackend::Null),
      ui(world),
      audio(world, engine::AudioOptions{.loopback = true}) {
    // Every test builds its own level: a cached mesh from another test's level must not answer.
    navigation.setCacheEnabled(false);
}

GameWorld::GameWorld(std::uint64_t seed) : HeadlessWorld(seed), services_(std::make_unique<GameServices>(world())) {}

// Services hold their World: they go first.
GameWorld::~GameWorld() { services_.reset(); }

void GameWorld::restart() {
    services_.reset();
    HeadlessWorld::restart();
    services_ = std::make_unique<GameServices>(world());
}

}  // namespace testing_support
