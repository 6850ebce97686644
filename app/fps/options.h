#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool checkContent = false;
    std::string scene = "Startup";
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time, so a paused game still ends
    std::string prefsFile;          // empty: the user's data folder
    std::string logFile;
    std::string contentDir;  // empty: the source tree's content/
    std::uint64_t seed = 0;
    std::string screenshotFile;  // windowed runs: a PNG of the last frame
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string inputFile;   // replay these recorded named inputs instead of the devices
    std::string recordFile;  // write every frame's named inputs here
    bool drawStats = false;  // print the last frames' draw calls, triangles and frame time at the end
    bool overdraw = false;   // with drawStats: count the pixels opaque surfaces shade (slows the frame)
    bool autoplay = false;   // a scripted player plays the level through the named inputs
    enum class Mode { Story, Survival };
    std::optional<Mode> mode;  // what this run plays, not saved as a choice
    std::optional<int> level;
};

// Fills `options` from the command line; on a bad option returns false with a one-line reason.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

extern const char* const kUsage;

}  // namespace app
