#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status;
    std::string content;
    std::string error;  // why reading failed
};

// A few hundred keys take a few kilobytes; a file past this is not ours.
inline constexpr std::size_t kMaxPreferenceFileBytes = 4u << 20;

// Only a regular file of at most kMaxPreferenceFileBytes is read; anything else Failed.
FileRead readWholeFile(const std::filesystem::path& file);

// Writes `<file>.tmp` beside `file`, syncs it to disk and renames it over `file`,
// so a crash or power cut leaves either the old content or the new, never a mix.
// Creates missing parent folders. On failure `error` says why and `file` is untouched.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

}  // namespace engine::prefs
