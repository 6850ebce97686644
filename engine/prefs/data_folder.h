#pragma once

#include <filesystem>

namespace engine::prefs {

// Where the player's files live: the folder SDL_GetPrefPath gives for the game,
// ./data when it gives none, or the folder set below. Created if missing.
std::filesystem::path dataFolder();

// Overrides dataFolder() (command line, tests); an empty path goes back to the default.
void setDataFolder(std::filesystem::path folder);

}  // namespace engine::prefs
