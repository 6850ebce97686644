// The renderer's heap allocations in a steady frame of the gameplay level, headless
// (the null backend plans and keeps the books as the GL one does): the player
// standing in Env1, then with ten soldiers 12 to 20 m ahead fighting it (muzzle
// lights, tracers, smoke). After each world frame the renderer draws the frame once
// more on its own, and only that draw is counted. One key=value line per case.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/fps/game_services.h"
#include "bench/support/heap_counter.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "game/game_controller.h"
#include "npc/ai.h"
#include "player/fps_player.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmFrames = 240;
constexpr int kCountedFrames = 300;

class Level {
public:
    explicit Level(const std::filesystem::path& folder) {
        engine::prefs::setDataFolder(folder);
        world_ = std::make_unique<engine::World>(engine::WorldOptions{folder / "prefs.json", 1});
        app::Options options;
        options.headless = true;
        services_ = std::make_unique<app::GameServices>(*world_, options);
        services_->navigation.setCacheEnabled(false);
        scenes_ = std::make_unique<engine::SceneManager>(*world_);
        scenes_->loadScene("GamePlay", engine::LoadMode::Single);
        for (int i = 0; i < 10 && !world_->findScene("Env1"); ++i) world_->frame(kFrameSeconds);
        world_->frame(kFrameSeconds);
        if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) player->invulnerable = true;
    }
    ~Level() {
        scenes_.reset();
        services_.reset();
        world_.reset();
    }

    // Ten soldiers in a row before the player, hunting it.
    void soldiersAhead() {
        GameController* level = GameController::Instance_.get().get();
        FPSPlayer* player = FPSPlayer::Instance_.get().get();
        if (!level || level->EnemyPrefab.empty() || !player) return;
        const engine::Vector3 at = player->transform().position();
        engine::Vector3 ahead = player->transform().forward();
        ahead.y = 0;
        ahead = ahead.normalized();
        const engine::Vector3 side(ahead.z, 0, -ahead.x);
        for (int i = 0; i < 10; ++i) {
            const engine::Vector3 p = at + ahead * (12.0f + static_cast<float>(i % 3) * 3) +
                                      side * (static_cast<float>(i) * 2 - 9);
            engine::spawn(level->EnemyPrefab[static_cast<std::size_t>(i) % level->EnemyPrefab.size()], {p.x, 0, p.z},
                          engine::Quaternion::identity(), [](engine::Object& soldier) {
                              if (AI* ai = soldier.getComponent<AI>()) ai->huntPlayer = true;
                          });
        }
    }

    struct Counted {
        double rendererAllocations, frameAllocations;
        int drawCalls;
    };
    Counted steadyFrames() {
        for (int i = 0; i < kWarmFrames; ++i) world_->frame(kFrameSeconds);
        long inRenderer = 0, inFrames = 0;
        for (int i = 0; i < kCountedFrames; ++i) {
            const long before = bench::heapAllocations();
            world_->frame(kFrameSeconds);
            const long between = bench::heapAllocations();
            services_->renderer.render();
            inFrames += between - before;
            inRenderer += bench::heapAllocations() - between;
        }
        return {static_cast<double>(inRenderer) / kCountedFrames, static_cast<double>(inFrames) / kCountedFrames,
                services_->renderer.stats().drawCalls};
    }

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<app::GameServices> services_;
    std::unique_ptr<engine::SceneManager> scenes_;
};

void report(const char* what, const Level::Counted& c) {
    std::printf("scenario=render case=steady_frame %s renderer_allocations=%.1f frame_allocations=%.1f draw_calls=%d\n",
                what, c.rendererAllocations, c.frameAllocations, c.drawCalls);
}

}  // namespace

int main() {
    engine::log::setConsoleEnabled(false);
    app::registerContentTypes();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fps-render-allocations-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Level level(folder);
    report("player=standing", level.steadyFrames());
    level.soldiersAhead();
    report("player=standing soldiers_ahead=10", level.steadyFrames());
    return 0;
}
