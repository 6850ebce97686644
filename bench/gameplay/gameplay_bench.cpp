// The gameplay level's cost headless: how long "GamePlay" with its environment
// takes to load (navigation mesh built, cache off), and a simulated frame with
// 2 and with 50 soldiers about the level, with the player standing still, walking a
// circle (move stick forward, look stick turning) and holding the trigger of an
// automatic gun with a bottomless magazine (shots, flashes, shells, sounds); then
// 10 and 50 soldiers around the player fighting it (sight, agents, animation,
// bursts): the frame's median time, its heap allocations and, in a pass of its
// own, how the time splits between the soldiers' behaviour, navigation, physics,
// animation and the rest; last, a fresh level played for ten minutes of game time
// with its own soldiers patrolling and fighting an unkillable player: the longest
// any soldier with somewhere to go stood stuck. One key=value line per case.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/headless_gameplay.h"
#include "engine/content/template_store.h"
#include "engine/core/frame_profile.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/game_controller.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "player/fps_player.h"
#include "bench/support/heap_counter.h"
#include "tests/support/stuck_soldiers.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = bench::HeadlessGamePlay::kFrameSeconds;
constexpr int kWarmFrames = 240;  // new soldiers settle for a few seconds before their frames are typical
constexpr int kTimedFrames = 300;
constexpr double kSoakSeconds = 600;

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
    explicit Level(const std::filesystem::path& folder) : game_(folder) {}

    // From the request to the first frame with the environment and its mesh in place.
    double load() {
        const Clock::time_point start = Clock::now();
        game_.load();
        const double ms = millisecondsSince(start);
        spawn_ = playerPosition();
        return ms;
    }

    int soldiers() const { return static_cast<int>(game_.world().findAll<CharacterDamage>().size()); }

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
        game_.world().frame(kFrameSeconds);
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

    // `count` soldiers in rings 10 to 25 m around the player, every one hunting it; the player cannot die.
    void surroundPlayer(int count) {
        GameController* level = GameController::Instance_.get().get();
        FPSPlayer* player = FPSPlayer::Instance_.get().get();
        if (!level || level->EnemyPrefab.empty() || !player) return;
        player->invulnerable = true;
        for (CharacterDamage* soldier : game_.world().findAll<CharacterDamage>()) game_.world().destroy(soldier->object());
        game_.world().frame(kFrameSeconds);
        const engine::Vector3 centre = playerPosition();
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            const float radius = 10.0f + 15.0f * static_cast<float>(i % 4) / 3.0f;
            const engine::Vector3 at = centre + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
            engine::spawn(level->EnemyPrefab[static_cast<std::size_t>(i) % level->EnemyPrefab.size()],
                          {at.x, 0, at.z}, engine::Quaternion::identity(),
                          [](engine::Object& soldier) {
                              if (AI* ai = soldier.getComponent<AI>()) ai->huntPlayer = true;
                          });
        }
        game_.world().frame(kFrameSeconds);
    }

    // Time per frame by where it goes, in milliseconds, over the timed frames (profile attached).
    struct Split {
        double behaviour = 0, navigation = 0, physics = 0, animation = 0, other = 0;
    };
    Split splitFrames() {
        engine::FrameProfile profile;
        game_.world().setProfile(&profile);
        for (int i = 0; i < kTimedFrames; ++i) game_.world().frame(kFrameSeconds);
        game_.world().setProfile(nullptr);
        Split split;
        const auto starts = [](const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; };
        for (const auto& [name, seconds] : profile.seconds()) {
            const double ms = seconds * 1000 / kTimedFrames;
            if (starts(name, "AI.") || starts(name, "NPCAttack.") || starts(name, "CharacterDamage."))
                split.behaviour += ms;
            else if (starts(name, "NavigationWorld.") || starts(name, "NavMeshAgent."))
                split.navigation += ms;
            else if (starts(name, "PhysicsWorld.") || name.find(".fixedUpdate") != std::string::npos)
                split.physics += ms;
            else if (starts(name, "Animator."))
                split.animation += ms;
            else
                split.other += ms;
        }
        return split;
    }

    int soldiersFighting() const {
        int fighting = 0;
        for (const AI* ai : game_.world().findAll<AI>())
            if (ai->enabled() && ai->target) ++fighting;
        return fighting;
    }

    struct Soak {
        double worstStandSeconds;
        std::string worstSoldier;
        int soldiersSeen;
        bool nan;
        double meanFrameMs;
    };
    Soak soak(double gameSeconds) {
        if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) player->invulnerable = true;
        testing_support::StuckSoldiers soldiers;
        const Clock::time_point start = Clock::now();
        const int frames = static_cast<int>(gameSeconds / kFrameSeconds);
        for (int i = 0; i < frames; ++i) {
            game_.world().frame(kFrameSeconds);
            soldiers.watch(game_.world());
        }
        return {soldiers.worstStandSeconds(), soldiers.worstSoldier(), soldiers.soldiersSeen(), soldiers.sawNaN(),
                millisecondsSince(start) / frames};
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
        for (int i = 0; i < kWarmFrames; ++i) game_.world().frame(kFrameSeconds);
        std::vector<double> frames;
        const long allocationsBefore = bench::heapAllocations();
        for (int i = 0; i < kTimedFrames; ++i) {
            const Clock::time_point start = Clock::now();
            game_.world().frame(kFrameSeconds);
            frames.push_back(millisecondsSince(start));
        }
        return {median(frames), static_cast<double>(bench::heapAllocations() - allocationsBefore) / kTimedFrames};
    }

private:
    bench::HeadlessGamePlay game_;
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
        for (int count : {10, 50}) {
            level.surroundPlayer(count);
            const Level::Frames f = level.steadyFrames();
            const Level::Split split = level.splitFrames();
            std::printf("scenario=gameplay case=fight soldiers=%d fighting=%d median_ms=%.3f allocations=%.1f "
                        "behaviour_ms=%.3f navigation_ms=%.3f physics_ms=%.3f animation_ms=%.3f other_ms=%.3f\n",
                        level.soldiers(), level.soldiersFighting(), f.medianMs, f.allocationsPerFrame,
                        split.behaviour, split.navigation, split.physics, split.animation, split.other);
        }
    }
    {
        Level level(folder / "soak");
        level.load();
        const Level::Soak soak = level.soak(kSoakSeconds);
        std::printf("scenario=gameplay case=soak game_s=%.0f soldiers_seen=%d worst_stand_s=%.2f nan=%d "
                    "mean_frame_ms=%.3f worst=\"%s\"\n",
                    kSoakSeconds, soak.soldiersSeen, soak.worstStandSeconds, soak.nan ? 1 : 0, soak.meanFrameMs,
                    soak.worstSoldier.c_str());
    }
    std::filesystem::remove_all(folder);
    return 0;
}
