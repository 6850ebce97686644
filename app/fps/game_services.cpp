#include "app/fps/game_services.h"

namespace app {

GameServices::GameServices(engine::World& world, engine::RenderBackend backend)
    : input(world), physics(world), navigation(world), renderer(world, backend) {}

}  // namespace app
