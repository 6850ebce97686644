// The renderer's heap allocations in a steady frame of the gameplay level, headless
// (the null backend plans and keeps the books as the GL one does): the player
// standing in Env1, then with ten soldiers 12 to 20 m ahead fighting it (muzzle
// lights, tracers, smoke). After each world frame the renderer draws the frame once
// more on its own, and only that draw is counted. One key=value line per case.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "bench/support/headless_gameplay.h"
#include "bench/support/heap_counter.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/game_controller.h"
#include "npc/ai.h"
#include "player/fps_player.h"

namespace {

constexpr double kFrameSeconds = bench::HeadlessGamePlay::kFrameSeconds;
constexpr int kWarmFrames = 240;
constexpr int kCountedFrames = 300;

class Level {
public:
    explicit Level(const std::filesystem::path& folder) : game_(folder) {
        game_.load();
        if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) player->invulnerable = true;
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
        for (int i = 0; i < kWarmFrames; ++i) game_.world().frame(kFrameSeconds);
        long inRenderer = 0, inFrames = 0;
        for (int i = 0; i < kCountedFrames; ++i) {
            const long before = bench::heapAllocations();
            game_.world().frame(kFrameSeconds);
            const long between = bench::heapAllocations();
            game_.services().renderer.render();
            inFrames += between - before;
            inRenderer += bench::heapAllocations() - between;
        }
        return {static_cast<double>(inRenderer) / kCountedFrames, static_cast<double>(inFrames) / kCountedFrames,
                game_.services().renderer.stats().drawCalls};
    }

private:
    bench::HeadlessGamePlay game_;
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
