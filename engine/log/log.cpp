/*
 * Sends each log line to the console, an optional file and the live captures, all reached through
 * one process-wide Sinks object. Its single mutex guards the sinks and also the lines stored
 * inside each Capture, so a capture can be read while other threads log. The mutex is not
 * recursive, so code holding it must not log.
 */
#include "engine/log/log.h"

#include "engine/log/log_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine::log {

namespace {

struct Sinks {
    std::mutex mutex;
    bool console = true;
    // Null means no file sink. Owned here: setFile and closeFile close it.
    std::FILE* file = nullptr;
    // Not owned. Each Capture lists itself on construction and removes itself on destruction, so
    // no entry outlives its object.
    std::vector<Capture*> captures;
};

// Never destroyed: destructors of other statics may still log at exit.
Sinks& sinks() {
    static Sinks* instance = new Sinks;
    return *instance;
}

std::string_view prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "info: ";
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
    }
    return {};
}

void writeLine(std::FILE* out, std::string_view prefix, std::string_view text) {
    // One fwrite per line keeps lines whole when other writers share the stream.
    std::string line;
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text) += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
    // Flushed per line so the last words before a crash are not lost in a buffer.
    std::fflush(out);
}

}  // namespace

void write(Level level, std::string_view text) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        if (level == Level::Info) {
            writeLine(stdout, {}, text);
        } else {
            writeLine(stderr, prefix(level), text);
        }
    }
    if (s.file != nullptr) writeLine(s.file, prefix(level), text);
    // The text is copied because the view may refer to a temporary that dies after this call.
    for (Capture* capture : s.captures) capture->lines_.push_back({level, std::string(text)});
}

void setConsoleEnabled(bool enabled) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

bool setFile(const std::filesystem::path& file) {
    std::FILE* opened = std::fopen(file.c_str(), "a");
    // Saved at once, since the locking and fclose below may overwrite errno before the warning is
    // built.
    int openError = errno;
    {
        // This scope ends before warning(), which reaches write() and locks the same mutex. After
        // a failed open the old file is closed too and the sink is null, so the warning goes only
        // to the console and captures.
        Sinks& s = sinks();
        std::lock_guard lock(s.mutex);
        if (s.file != nullptr) std::fclose(s.file);
        s.file = opened;
    }
    if (opened == nullptr) warning("cannot open log file ", file, ": ", std::strerror(openError));
    return opened != nullptr;
}

void closeFile() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
}

Capture::Capture() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    // Searching by address lets captures end in any order. The constructor's push guarantees a
    // match; erasing end() would be undefined.
    s.captures.erase(std::find(s.captures.begin(), s.captures.end(), this));
}

std::vector<std::string> Capture::lines() const {
    std::lock_guard lock(sinks().mutex);
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> Capture::lines(Level level) const {
    std::lock_guard lock(sinks().mutex);
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

// An empty text matches as soon as one line has been recorded.
bool Capture::contains(std::string_view text) const {
    std::lock_guard lock(sinks().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

void Capture::clear() {
    std::lock_guard lock(sinks().mutex);
    lines_.clear();
}

}  // namespace engine::log
