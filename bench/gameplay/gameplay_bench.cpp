// The gameplay level's cost headless: how long "GamePlay" with its environment
// takes to load (navigation mesh built, cache off), and a simulated frame with
// 2 and with 50 soldiers standing, with the player standing still, walking a
// circle (move stick forward, look stick turning) and holding the trigger of an
// automatic gun with a bottomless magazine (shots, flashes, shells, sounds): the
// frame's median time and its heap allocations. One key=value line per case.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fps/game_services.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "game/game_controller.h"
#include "npc/character_damage.h"
#include "player/fps_player.h"
#include "bench/support/heap_counter.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmFrames = 240;  // new soldiers settle for a few seconds before their frames are typical
constexpr int kTimedFrames = 300;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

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
    }
    ~Level() {
        scenes_.reset();
        services_.reset();
        world_.reset();
    }

    // From the request to the first frame with the environment and its mesh in place.
    double load() {
        const Clock::time_point start = Clock::now();
        scenes_->loadScene("GamePlay", engine::LoadMode::Single);
        for (int i = 0; i < 10 && !world_->findScene("Env1"); ++i) world_->frame(kFrameSeconds);
        world_->frame(kFrameSeconds);
        const double ms = millisecondsSince(start);
        spawn_ = playerPosition();
        return ms;
    }

    int soldiers() const { return static_cast<int>(world_->findAll<CharacterDamage>().size()); }

    // Tops the level up to `count` soldiers at its enemy spawners.
    void standSoldiers(int count) {
        GameController* level = GameController::Instance_.get().get();
        if (!level || level->EnemyPrefab.empty() || level->EnemySpawner.empty()) return;
        for (int i = soldiers(); i < count; ++i) {
            const auto& spawner = level->EnemySpawner[static_cast<std::size_t>(i) % level->EnemySpawner.size()];
            if (!spawner) continue;
            const engine::Vector3 offset(static_cast<float>(i % 5) * 1.5f, 0, static_cast<float>(i / 5 % 3) * 1.5f);
            engine::spawn(level->EnemyPrefab[static_cast<std::size_t>(i) % level->EnemyPrefab.size()],
                          spawner->transform().position() + offset, spawner->transform().rotation());
        }
        world_->frame(kFrameSeconds);
    }

    // The player walks a wide circle through the level, as the touch sticks would drive it. It cannot die on
    // the way (the level has a fire to walk into): a failed level stops the clock and would time nothing.
    // Each walk starts from the spawn point, so every walking case takes the same path.
    void walkTheCircle(bool walking) {
        if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) {
            player->invulnerable = true;
            if (walking) player->transform().setPosition(spawn_);
        }
        engine::Input::setVirtualAxis("Joystick Move Y", walking ? 1.0f : 0.0f);
        engine::Input::setVirtualAxis("Joystick Look X", walking ? 0.35f : 0.0f);
    }

    // The gun in hand fires on and on: the trigger held, the magazine never empties.
    void holdTrigger(bool held) {
        if (PlayerWeapons* weapons = PlayerWeapons::ofPlayer())
            if (WeaponBehavior* gun = weapons->CurrentWeaponBehaviorComponent.get())
                gun->bulletsPerClip = gun->bulletsLeft = held ? 1000000 : gun->bulletsLeft;
        engine::Input::setVirtualButton("Fire", held);
    }

    engine::Vector3 playerPosition() const {
        const FPSPlayer* player = FPSPlayer::Instance_.get().get();
        return player ? player->transform().position() : engine::Vector3::zero();
    }

    struct Frames {
        double medianMs;
        double allocationsPerFrame;
    };
    Frames steadyFrames() {
        for (int i = 0; i < kWarmFrames; ++i) world_->frame(kFrameSeconds);
        std::vector<double> frames;
        const long allocationsBefore = bench::heapAllocations();
        for (int i = 0; i < kTimedFrames; ++i) {
            const Clock::time_point start = Clock::now();
            world_->frame(kFrameSeconds);
            frames.push_back(millisecondsSince(start));
        }
        return {median(frames), static_cast<double>(bench::heapAllocations() - allocationsBefore) / kTimedFrames};
    }

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<app::GameServices> services_;
    std::unique_ptr<engine::SceneManager> scenes_;
    engine::Vector3 spawn_;
};

}  // namespace

int main() {
    engine::log::setConsoleEnabled(false);
    app::registerContentTypes();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fps-gameplay-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        Level level(folder);
        const double loadMs = level.load();
        std::printf("scenario=gameplay case=load scenes=GamePlay+Env1 load_ms=%.1f soldiers=%d\n", loadMs,
                    level.soldiers());
        for (int count : {2, 50}) {
            level.standSoldiers(count);
            for (const bool walking : {false, true}) {
                level.walkTheCircle(walking);
                const engine::Vector3 from = level.playerPosition();
                const Level::Frames f = level.steadyFrames();
                std::printf("scenario=gameplay case=frame soldiers=%d player=%s median_ms=%.3f allocations=%.1f "
                            "player_moved_m=%.1f\n",
                            level.soldiers(), walking ? "walking" : "still", f.medianMs, f.allocationsPerFrame,
                            engine::Vector3::distance(from, level.playerPosition()));
            }
            level.walkTheCircle(false);
            level.holdTrigger(true);
            const Level::Frames f = level.steadyFrames();
            level.holdTrigger(false);
            std::printf("scenario=gameplay case=frame soldiers=%d player=firing median_ms=%.3f allocations=%.1f\n",
                        level.soldiers(), f.medianMs, f.allocationsPerFrame);
        }
        level.walkTheCircle(false);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
