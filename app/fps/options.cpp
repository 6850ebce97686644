/*
 * Turns the command-line words into an Options in one left-to-right pass, then checks combinations
 * that no single option can judge. Options that take a value consume the word after them, and
 * numbers must parse in full. The first problem ends parsing with a reason in error, leaving
 * options as filled up to then; a repeated option overwrites its earlier value.
 */
#include "app/fps/options.h"

#include <charconv>

namespace app {

// Printed by main below the reason for a refused command line. parseOptions does not read it, so a
// new option must be added in both places.
const char* const kUsage =
    "usage: fps [--headless] [--scene NAME] [--frames N] [--seconds T] [--prefs FILE] [--seed N]\n"
    "           [--log FILE] [--content DIR] [--check-content]\n"
    "           [--screenshot FILE] [--fullscreen] [--width W] [--height H] [--input FILE] [--record FILE]\n"
    "           [--draw-stats [--overdraw]] [--autoplay] [--mode story|survival] [--level N]";

namespace {

// from_chars stops at the first character that does not fit, so only reaching the end proves the
// whole text was a number: 12x leaves 12 in out yet returns false, and empty text fails outright.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    bool sceneGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the next word so the loop does not take it for an option; arg still refers
        // to the option itself. The word is used as it stands, so --log --headless logs to a file
        // named --headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--draw-stats") {
            options.drawStats = true;
        } else if (arg == "--overdraw") {
            options.overdraw = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--mode") {
            if (!value(text)) return false;
            if (text != "story" && text != "survival") {
                error = "--mode is story or survival, not '" + text + "'";
                return false;
            }
            options.mode = text == "story" ? Options::Mode::Story : Options::Mode::Survival;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(text)) return false;
            if (!parseNumber(text, n) || n < 1) {
                error = "--level needs a level number, 1 or more, not '" + text + "'";
                return false;
            }
            options.level = n;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
        } else if (arg == "--input") {
            if (!value(options.inputFile)) return false;
        } else if (arg == "--record") {
            if (!value(options.recordFile)) return false;
        } else if (arg == "--width" || arg == "--height") {
            int n = 0;
            if (!value(text)) return false;
            if (!parseNumber(text, n) || n < 1) {
                error = arg + " needs a whole number of pixels, 1 or more, not '" + text + "'";
                return false;
            }
            (arg == "--width" ? options.width : options.height) = n;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
            // The scene has a default, so its text cannot show whether the user named one; --scene
            // Startup with --autoplay keeps Startup.
            sceneGiven = true;
        } else if (arg == "--prefs") {
            if (!value(options.prefsFile)) return false;
        } else if (arg == "--log") {
            if (!value(options.logFile)) return false;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) return false;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(text)) return false;
            // 0 passes: the frame limit is then reached before the first frame, and the run goes
            // straight to its summary.
            if (!parseNumber(text, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + text + "'";
                return false;
            }
            options.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(text)) return false;
            if (!parseNumber(text, s) || s < 0) {
                error = "--seconds needs a number of 0 or more, not '" + text + "'";
                return false;
            }
            options.seconds = s;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            // The field is unsigned, so from_chars refuses a minus sign.
            if (!parseNumber(text, options.seed)) {
                error = "--seed needs a whole number, not '" + text + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Combinations are judged after the last word, so --overdraw may come before --draw-stats. Two
    // unset names are equal too, hence the empty test.
    if (!options.inputFile.empty() && options.inputFile == options.recordFile) {
        error = "--input and --record name the same file";
        return false;
    }
    // The scripted player starts in the level, past the menus.
    if (options.autoplay && !sceneGiven) options.scene = "GamePlay";
    if (options.autoplay && !options.inputFile.empty()) {
        error = "--autoplay plays by itself: it cannot also replay --input";
        return false;
    }
    if (options.overdraw && (!options.drawStats || options.headless)) {
        error = "--overdraw needs --draw-stats and a window";
        return false;
    }
    // Only the windowed loop writes the screenshot, so a headless run would end without the file.
    if (options.headless && !options.screenshotFile.empty()) {
        error = "--screenshot needs a window: drop --headless";
        return false;
    }
    return true;
}

}  // namespace app
