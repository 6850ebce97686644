/*
 * Reads a whole file into memory with a size limit, and replaces a file so that its name leads to
 * either the old or the new content. Reading tells a missing file from one that failed. Replacing
 * goes through a temporary file that is written, synced, closed and renamed, in that order, and
 * then syncs the folder.
 */
#include "engine/prefs/file_io.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::prefs {

namespace {

std::string describe(std::string_view action, const std::filesystem::path& file, int errorNumber) {
    return std::string(action) + " " + file.string() + ": " + std::strerror(errorNumber);
}

// A write may take only part of the content, so the rest is offered again until none is left; a
// signal interrupting it is no failure.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder;
// the new file is in place regardless, so that is not worth failing the save for.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {FileRead::Status::Missing, {}, {}};
        return {FileRead::Status::Failed, {}, std::strerror(errno)};
    }
    // A device or a folder named as the file would be read forever or not at all.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {FileRead::Status::Failed, {}, "not a regular file"};
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        // Counts the bytes actually read, so a file that grows meanwhile is still stopped. Exactly
        // 4194304 bytes pass; one more fails, and the overshoot stays within one buffer.
        if (content.size() > kMaxPreferenceFileBytes) {
            ::close(fd);
            return {FileRead::Status::Failed, {}, "larger than " + std::to_string(kMaxPreferenceFileBytes) + " bytes"};
        }
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            // Saved because close may overwrite errno.
            int readError = errno;
            ::close(fd);
            return {FileRead::Status::Failed, {}, std::strerror(readError)};
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return {FileRead::Status::Read, std::move(content), {}};
}

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code created;
        std::filesystem::create_directories(folder, created);
        if (created) {
            error = "cannot create " + folder.string() + ": " + created.message();
            return false;
        }
    }

    std::filesystem::path temporary = file;
    // Placed beside the target because rename cannot cross file systems. A leftover from an
    // interrupted save is truncated by the open below.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("cannot create", temporary, errno);
        return false;
    }
    auto abandon = [&](std::string_view action, const std::filesystem::path& subject) {
        // Must come before unlink, which can change errno.
        error = describe(action, subject, errno);
        ::unlink(temporary.c_str());
        return false;
    };
    // Synced before the rename; otherwise a power cut could leave the new name on content that
    // never reached the disk.
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        int writeError = errno;
        ::close(fd);
        errno = writeError;
        return abandon("cannot write", temporary);
    }
    if (::close(fd) != 0) return abandon("cannot write", temporary);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("cannot replace", file);
    syncFolder(folder);
    return true;
}

}  // namespace engine::prefs
