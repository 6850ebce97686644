// The game's executable. Headless runs step a fixed 1/60 s frame, print what the
// game logs and end with a summary; windowed runs do the same on the real clock.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/fps/autoplay/autoplay_player.h"
#include "app/fps/draw_stats.h"
#include "app/fps/frame_pace.h"
#include "app/fps/game_services.h"
#include "app/fps/options.h"
#include "app/fps/run_choice.h"
#include "engine/animation/clip_event_check.h"
#include "engine/content/content_check.h"
#include "engine/content/content_root.h"
#include "engine/content/scene_manager.h"
#include "engine/content/scenes.h"
#include "engine/core/file_read.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/log/log_file.h"
#include "engine/render/window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kDefaultFrames = 600;
constexpr long kPlayOutFrames = 180;
constexpr double kAutoplaySeconds = 1800;
constexpr std::uint64_t kAutoplaySalt = 0x5eed0fa11ab1e5ull;

int checkContent() {
    auto errors = engine::checkAllContent(engine::contentRoot());
    for (auto& e : engine::checkClipEvents(engine::contentRoot())) errors.push_back(std::move(e));
    // The bindings are read by the input service, which the content library does not know.
    std::string bindingsError;
    const std::filesystem::path bindings = engine::defaultBindingsFile();
    if (!engine::readBindingsFile(bindings, bindingsError))
        errors.push_back(engine::contentLabel(bindings) + ": " + bindingsError);
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("content check: %zu error(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}

// When the run stops by itself; a windowed run without a limit goes on until the window closes.
struct FrameLimit {
    long frames = -1;
    std::optional<double> seconds;

    bool reached(long done, engine::World& world) const {
        return (frames >= 0 && done >= frames) || (seconds && world.clock().unscaledTime + 1e-9 >= *seconds);
    }
};

class Run {
public:
    explicit Run(const app::Options& options) : options_(options) {}

    // Checks the scene exists before any window or service is made.
    bool sceneExists() const {
        if (engine::containedPathProblem(options_.scene).empty() &&
            engine::fileRefusal(engine::sceneFile(options_.scene), engine::kMaxTextFileBytes).empty())
            return true;
        std::fprintf(stderr, "fps: no scene named '%s'\n", options_.scene.c_str());
        return false;
    }

    // False, with the reason printed, when the replay file cannot be replayed.
    bool start() {
        world_ = std::make_unique<engine::World>(engine::WorldOptions{options_.prefsFile, options_.seed});
        services_ = std::make_unique<app::GameServices>(*world_, options_);
        if (const std::string error = services_->input.replayError(); !error.empty()) {
            std::fprintf(stderr, "fps: --input: %s\n", error.c_str());
            return false;
        }
        scenes_ = std::make_unique<engine::SceneManager>(*world_);
        app::applyRunChoice(options_);
        // Its own generator, seeded from the run's seed: the game's draws stay the game's.
        if (options_.autoplay) autoplay_ = std::make_unique<app::autoplay::Player>(*world_, options_.seed ^ kAutoplaySalt);
        scenes_->loadScene(options_.scene, engine::LoadMode::Single);
        wallStart_ = Clock::now();
        return true;
    }

    // One frame; false when the start scene failed to load.
    // `seconds` is the frame's measured length; a replay advances by its recorded one instead.
    bool frame(double seconds) {
        if (autoplay_) {
            autoplay_->beforeFrame();
            if (autoplay_->won() && wonAtFrame_ < 0) wonAtFrame_ = frames_;
        }
        world_->frame(services_->input.frameStep(seconds));
        ++frames_;
        if (frames_ == 1 && engine::activeSceneName() != options_.scene) {
            std::fprintf(stderr, "fps: scene '%s' could not be loaded (see the log above)\n", options_.scene.c_str());
            return false;
        }
        return true;
    }

    // A frame's wall-clock cost, from its start until it is shown, with what it drew.
    void frameShown(Clock::time_point frameStart) {
        if (options_.drawStats)
            drawStats_.add(services_->renderer.stats(),
                           std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    }

    long frames() const { return frames_; }
    // The scripted player won and the level's end has had a few seconds to play out.
    bool playedOut() const { return wonAtFrame_ >= 0 && frames_ - wonAtFrame_ > kPlayOutFrames; }
    engine::World& world() { return *world_; }

    int finish() {
        double wall = std::chrono::duration<double>(Clock::now() - wallStart_).count();
        std::printf("frames=%ld game_s=%.3f real_s=%.3f mean_frame_ms=%.4f\n", frames_, world_->clock().frameTime,
                    world_->clock().unscaledTime, frames_ > 0 ? wall * 1000.0 / static_cast<double>(frames_) : 0.0);
        if (options_.drawStats) std::printf("%s\n", drawStats_.summary().c_str());
        // Tearing the World down saves the preference store.
        scenes_.reset();
        services_.reset();
        world_.reset();
        return 0;
    }

private:
    const app::Options& options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<app::GameServices> services_;
    std::unique_ptr<engine::SceneManager> scenes_;
    Clock::time_point wallStart_;
    long frames_ = 0;
    long wonAtFrame_ = -1;
    std::unique_ptr<app::autoplay::Player> autoplay_;
    app::DrawStatsWindow drawStats_;
};

int runHeadless(const app::Options& options) {
    Run run(options);
    if (!run.sceneExists()) return 1;
    if (!run.start()) return 2;
    // A replay without a limit runs to its last recorded frame.
    // The scripted player plays until it wins, within half an hour of the game's clock.
    const std::optional<double> seconds =
        options.seconds ? options.seconds : options.autoplay ? std::optional<double>(kAutoplaySeconds) : std::nullopt;
    const bool unlimited = seconds || !options.inputFile.empty();
    const FrameLimit limit{options.frames.value_or(unlimited ? -1 : kDefaultFrames), seconds};
    while (!limit.reached(run.frames(), run.world()) && !engine::Input::quitRequested() && !run.playedOut()) {
        const Clock::time_point frameStart = Clock::now();
        if (!run.frame(kFrameSeconds)) return 1;
        run.frameShown(frameStart);
    }
    return run.finish();
}

int runWindowed(const app::Options& options) {
    // Declared first so it goes last: the renderer frees its GL objects while the context is still there,
    // on every way out of this function.
    std::unique_ptr<engine::Window> window;
    Run run(options);
    if (!run.sceneExists()) return 1;
    std::string error;
    window = engine::Window::open({"fps", options.width, options.height, options.fullscreen, true}, error);
    if (!window) {
        std::fprintf(stderr, "fps: cannot open a window (%s); --headless runs without one\n", error.c_str());
        return 1;
    }
    engine::log::info("renderer: ", window->description());
    try {
        if (!run.start()) return 2;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "fps: %s\n", e.what());
        return 1;
    }
    const FrameLimit limit{options.frames.value_or(-1), options.seconds};
    Clock::time_point previous = Clock::now();
    app::FramePace pace;
    double delta = kFrameSeconds;
    bool last = limit.reached(0, run.world());
    while (!last) {
        const Clock::time_point frameStart = Clock::now();
        window->updateScreen();
        if (!run.frame(delta)) return 1;
        // A close arriving with this frame's input still lets the frame finish and be shown.
        last = engine::Input::quitRequested() || limit.reached(run.frames(), run.world()) || run.playedOut();
        if (last && !options.screenshotFile.empty() && !window->screenshot(options.screenshotFile)) {
            std::fprintf(stderr, "fps: cannot write the screenshot %s\n", options.screenshotFile.c_str());
            return 1;
        }
        window->swap();
        run.frameShown(frameStart);
        std::this_thread::sleep_until(pace.nextStart(engine::Time::targetFrameRate(), Clock::now()));
        const Clock::time_point now = Clock::now();
        delta = std::chrono::duration<double>(now - previous).count();
        previous = now;
    }
    return run.finish();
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
    app::registerContentTypes();
    if (options.checkContent) return checkContent();
    return options.headless ? runHeadless(options) : runWindowed(options);
}
