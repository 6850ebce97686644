#pragma once

// The engine's log: one line per call, to the console, to an optional file
// (log_file.h) and to any live Capture. Info lines reach stdout exactly as
// given; warnings and errors go to stderr with a "warning: " / "error: " prefix.

#include "engine/log/format.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

// Every helper below ends up here with the finished line.
void write(Level level, std::string_view text);

// Arguments are joined with no separator: info("Completed Level Next    ", 3).
template <typename... Args>
void info(Args&&... args) {
    write(Level::Info, detail::format(args...));
}

template <typename... Args>
void warning(Args&&... args) {
    write(Level::Warning, detail::format(args...));
}

template <typename... Args>
void error(Args&&... args) {
    write(Level::Error, detail::format(args...));
}

void setConsoleEnabled(bool enabled);

// Records every line written while it is alive; captures may nest, each one
// sees the lines of its own lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> lines() const;
    std::vector<std::string> lines(Level level) const;
    // True when some line contains `text`.
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void write(Level level, std::string_view text);

    struct Line {
        Level level;
        std::string text;
    };
    std::vector<Line> lines_;
};

}  // namespace engine::log
