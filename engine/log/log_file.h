#pragma once

// Apart from log.h so that every file that logs does not pay for <filesystem>.

#include <filesystem>

namespace engine::log {

// Appends every later line, with its level as prefix, to `file` until closeFile()
// or the next setFile(). Returns false (and warns) when it cannot be opened.
bool setFile(const std::filesystem::path& file);
void closeFile();

}  // namespace engine::log
