#pragma once
// The gameplay level headless, as the benchmarks load it: a world with its preference
// file in a folder of the benchmark's own, the game's services (no navigation cache, so
// every run bakes afresh) and the GamePlay scene with its first environment.
#include <filesystem>
#include <memory>

#include "app/fps/game_services.h"
#include "engine/content/scene_manager.h"
#include "engine/core/world.h"

namespace bench {

class HeadlessGamePlay {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessGamePlay(const std::filesystem::path& folder);
    ~HeadlessGamePlay();

    // Returns with the environment and its navigation mesh in place.
    void load();
    engine::World& world() const { return *world_; }
    app::GameServices& services() { return *services_; }

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<app::GameServices> services_;
    std::unique_ptr<engine::SceneManager> scenes_;
};

}  // namespace bench
