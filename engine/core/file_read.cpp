/*
 * Checks a path and loads a file, giving every refusal as a message in which an empty string means
 * no objection. readTextFile asks fileRefusal before it opens anything, so a folder or an
 * oversized file is turned down without being read. containedPathProblem judges only the spelling
 * of a path and never touches the disk; readTextFile does not call it, so a caller that needs that
 * check makes it separately.
 */
#include "engine/core/file_read.h"

#include <fstream>
#include <iterator>

namespace engine {

std::string fileRefusal(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    // Tested before ec, because a missing file may set ec as well and would then give the system's
    // wording instead of kFileNotFound.
    if (status.type() == fs::file_type::not_found) return std::string(kFileNotFound);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (status.type() == fs::file_type::directory) return "is a folder, not a file";
    if (status.type() != fs::file_type::regular) return "is not a regular file";
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (size > maxBytes)
        return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return {};
}

std::string containedPathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.find('\0') != std::string_view::npos) return "holds a NUL character";
    std::filesystem::path p(path);
    if (p.has_root_path()) return "is absolute; name it from the content or asset folder";
    std::filesystem::path normal = p.lexically_normal();
    // Normalising folds inner steps first: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and is refused.
    if (!normal.empty() && *normal.begin() == "..") return "climbs out of its folder with '..'";
    return {};
}

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& problem,
                  std::uintmax_t maxBytes) {
    problem = fileRefusal(file, maxBytes);
    if (!problem.empty()) return false;
    // Binary mode leaves line endings alone, so text.size() counts the same bytes as file_size.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    // Bounded even if the file grows after the size was checked.
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (text.size() > maxBytes) {
        problem = "grew past the " + std::to_string(maxBytes) + " bytes allowed while being read";
        return false;
    }
    return true;
}

}  // namespace engine
