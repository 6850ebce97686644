/*
 * Turns each event into one line of JSON and appends it to the log file. The file is opened and
 * closed for every event, so no handle is held between calls and a change of data folder takes
 * effect at the next one.
 */
#include "platform/analytics/jsonl_analytics.h"

#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below a second: 1250 ms since the epoch gives 250, printed as .250 after the
    // seconds.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path JsonlAnalytics::file() const {
    return file_.empty() ? engine::prefs::dataFolder() / "analytics.jsonl" : file_;
}

void JsonlAnalytics::customEvent(std::string_view name) {
    nlohmann::json event = {{"event", name}, {"time", utcNow()}};
    // The replace handler substitutes invalid UTF-8 in the name; the default handler would throw.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    const std::filesystem::path target = file();
    std::FILE* out = std::fopen(target.c_str(), "a");
    if (out == nullptr) {
        engine::log::warning("analytics: cannot open ", target, ": ", std::strerror(errno));
        return;
    }
    bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // fclose stands first so that it runs even after a short write; buffered data may fail only
    // here.
    written = std::fclose(out) == 0 && written;
    if (!written) engine::log::warning("analytics: cannot write event \"", name, "\" to ", target);
}

}  // namespace platform
