// The soak: survival played by the scripted player for an hour of game time at the fixed frame step,
// restarting from the failed panel after each death. Reported, not judged: waves cleared per life,
// soldiers killed, the longest a soldier with somewhere to go stood stuck, resident memory at its
// peak and at the end, and the simulated frame's time over the hour. One key=value line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/fps/autoplay/autoplay_player.h"
#include "app/fps/game_services.h"
#include "engine/content/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "game/main_menu_controller.h"
#include "tests/support/stuck_soldiers.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSoakGameSeconds = 3600;
constexpr std::uint64_t kSeed = 11;

// Kilobytes of the process's resident set: now, and the most it has held.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

int count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main() {
    engine::log::setConsoleEnabled(false);
    app::registerContentTypes();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fps-survival-soak";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::prefs::setDataFolder(folder);
    {
        engine::log::Capture events;
        engine::World world(engine::WorldOptions{folder / "prefs.json", kSeed});
        app::Options options;
        options.headless = true;
        app::GameServices services(world, options);
        engine::SceneManager scenes(world);
        MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
        app::autoplay::Player player(world, kSeed);
        scenes.loadScene("GamePlay", engine::LoadMode::Single);
        testing_support::StuckSoldiers soldiers;

        std::vector<double> frameMs;
        frameMs.reserve(static_cast<std::size_t>(kSoakGameSeconds / kFrameSeconds));
        while (world.clock().frameTime < kSoakGameSeconds) {
            const Clock::time_point start = Clock::now();
            player.beforeFrame();
            world.frame(kFrameSeconds);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            soldiers.watch(world);
        }
        const std::vector<std::string> lines = events.lines(engine::log::Level::Info);
        const int deaths = count(lines, "level: failed");
        const int waves = count(lines, " cleared, ");
        double mean = 0;
        for (double ms : frameMs) mean += ms;
        mean /= static_cast<double>(frameMs.size());
        std::printf("scenario=survival case=soak game_s=%.0f lives=%d waves_cleared=%d waves_per_life=%.2f "
                    "soldiers_killed=%d worst_stand_s=%.2f nan=%d rss_peak_mb=%.1f rss_final_mb=%.1f "
                    "frame_mean_ms=%.3f frame_p99_ms=%.3f frame_max_ms=%.3f\n",
                    world.clock().frameTime, deaths + 1, waves, static_cast<double>(waves) / (deaths + 1),
                    count(lines, " 0 left"), soldiers.worstStandSeconds(), soldiers.sawNaN() ? 1 : 0,
                    statusKilobytes("VmHWM:") / 1024.0, statusKilobytes("VmRSS:") / 1024.0, mean,
                    percentile(frameMs, 0.99), percentile(frameMs, 1.0));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
