/*
 * Works out the data folder afresh on each call: the override if one is set, otherwise SDL's
 * preference path, otherwise ./data. The override is process-wide state guarded by its mutex.
 * setDataFolder only stores the path; the directory is created when dataFolder next runs.
 */
#include "engine/prefs/data_folder.h"

#include "engine/log/log.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <mutex>
#include <system_error>

namespace engine::prefs {

namespace {

struct Override {
    std::mutex mutex;
    std::filesystem::path folder;
};

// Never destroyed: analytics may ask for the folder while statics go away.
Override& folderOverride() {
    static Override* instance = new Override;
    return *instance;
}

// Returns the folder even when it cannot be created; the failure shows only as a warning.
std::filesystem::path ensureExists(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) log::warning("cannot create data folder ", folder, ": ", error.message());
    return folder;
}

std::filesystem::path sdlFolder() {
    char* raw = SDL_GetPrefPath("", "fps");
    if (raw == nullptr) {
        log::warning("no user data folder (", SDL_GetError(), "); using ./data");
        std::error_code error;
        std::filesystem::path local = std::filesystem::absolute("data", error);
        return ensureExists(error ? std::filesystem::path("data") : local);
    }
    std::filesystem::path folder(raw);
    SDL_free(raw);
    // SDL ends it with a separator; drop it so the path compares and joins cleanly.
    return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

std::filesystem::path dataFolder() {
    std::filesystem::path chosen;
    {
        // Copy under the lock and release it before touching the file system, so slow directory
        // work does not block setDataFolder.
        std::lock_guard lock(folderOverride().mutex);
        chosen = folderOverride().folder;
    }
    return chosen.empty() ? sdlFolder() : ensureExists(chosen);
}

void setDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(folderOverride().mutex);
    folderOverride().folder = std::move(folder);
}

}  // namespace engine::prefs
