// The game's executable. Until the renderer lands every run is headless: it
// steps a fixed 1/60 s frame, prints what the game logs and ends with a summary.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/fps/options.h"
#include "engine/content/content_check.h"
#include "engine/content/content_root.h"
#include "engine/content/scene_manager.h"
#include "engine/content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/log/log_file.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kDefaultFrames = 600;

int checkContent() {
    auto errors = engine::checkAllContent(engine::contentRoot());
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("content check: %zu error(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}

int run(const app::Options& options) {
    if (!std::filesystem::exists(engine::sceneFile(options.scene))) {
        std::fprintf(stderr, "fps: no scene named '%s'\n", options.scene.c_str());
        return 1;
    }
    engine::World world(engine::WorldOptions{options.prefsFile, options.seed});
    engine::SceneManager scenes(world);
    scenes.loadScene(options.scene, engine::LoadMode::Single);

    long frameLimit = options.frames.value_or(options.seconds ? -1 : kDefaultFrames);
    auto wallStart = std::chrono::steady_clock::now();
    long frames = 0;
    while ((frameLimit < 0 || frames < frameLimit) &&
           (!options.seconds || world.clock().unscaledTime + 1e-9 < *options.seconds)) {
        world.frame(kFrameSeconds);
        ++frames;
        if (frames == 1 && engine::activeSceneName() != options.scene) {
            std::fprintf(stderr, "fps: scene '%s' could not be loaded (see the log above)\n", options.scene.c_str());
            return 1;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("frames=%ld game_s=%.3f real_s=%.3f mean_frame_ms=%.4f\n", frames, world.clock().frameTime,
                world.clock().unscaledTime, frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "fps: %s\n%s\n", error.c_str(), app::kUsage);
        return 2;
    }
    if (!options.logFile.empty() && !engine::log::setFile(options.logFile)) return 1;
    if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
    if (options.checkContent) return checkContent();
    return run(options);
}
