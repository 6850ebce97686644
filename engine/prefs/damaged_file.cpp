/*
 * Renames an unusable file within its own folder to a timestamped name. Candidates are tried in
 * turn until one is free; a failed rename ends the search.
 */
#include "engine/prefs/damaged_file.h"

#include <ctime>
#include <system_error>

namespace engine::prefs {

namespace {

constexpr int kMaxCounter = 1000;

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself, so a dangling symlink counts as taken. A rename can silently replace
// an existing file, hence the check.
bool nameTaken(const std::filesystem::path& candidate) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored));
}

}  // namespace

std::optional<std::filesystem::path> setAsideDamagedFile(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path base = file;
    base += ".damaged-" + localTimestamp();
    // Counter 0 is the plain name and 1 to 1000 add a suffix, giving 1001 candidates.
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        std::filesystem::path candidate = base;
        if (counter > 0) candidate += "-" + std::to_string(counter);
        if (nameTaken(candidate)) continue;
        std::error_code renamed;
        std::filesystem::rename(file, candidate, renamed);
        if (renamed) {
            error = renamed.message();
            return std::nullopt;
        }
        return candidate;
    }
    error = "every name for it is taken";
    return std::nullopt;
}

}  // namespace engine::prefs
