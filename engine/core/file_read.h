#pragma once
// Reading files named by content: only regular files, only up to a size fixed for
// their kind, and every refusal a message instead of an exception.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Far above any scene, table or clip we write; far below what a phone can hold twice.
inline constexpr std::uintmax_t kMaxTextFileBytes = 32u << 20;

inline constexpr std::string_view kFileNotFound = "file not found";

// Empty when `file` is a regular file of at most `maxBytes`, otherwise why it may not be read.
std::string fileRefusal(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Empty when `path` is relative and stays inside the folder it is looked up in; otherwise
// why not (absolute, climbing out with "..", empty).
std::string containedPathProblem(std::string_view path);

// The whole file, or false with `problem` saying why ("file not found", "is a folder", ...).
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& problem,
                  std::uintmax_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
