/*
 * Builds the preference keys that depend on a number: a gun's lock key by joining text, a map's
 * two keys by looking them up in fixed tables.
 */
#include "state/pref_keys.h"

#include <array>

namespace pref {
namespace {
constexpr std::array<IntKey, MapCount> kLevelNo{
    {{"LevelNo", 1}, {"LevelNoMap2", 1}, {"LevelNoMap3", 1}, {"LevelNoMap4", 1}, {"LevelNoMap5", 1}}};
constexpr std::array<IntKey, MapCount> kUnlockLevels{{{"UnlockLevels", 0},
                                                      {"UnlockLevelsMap2", 0},
                                                      {"UnlockLevelsMap3", 0},
                                                      {"UnlockLevelsMap4", 0},
                                                      {"UnlockLevelsMap5", 0}}};

// The bounds test comes before the cast to an unsigned index. Index 0 gives the plain name and 4
// the one ending in Map5; -1 or 5 gives nullopt.
std::optional<IntKey> mapKey(const std::array<IntKey, MapCount>& keys, int mapIndex) {
    if (mapIndex < 0 || mapIndex >= MapCount) return std::nullopt;
    return keys[static_cast<std::size_t>(mapIndex)];
}
}  // namespace

std::string lockKey(int gunIndex) { return "Lock" + std::to_string(gunIndex); }

std::optional<IntKey> levelNoKey(int mapIndex) { return mapKey(kLevelNo, mapIndex); }

std::optional<IntKey> unlockLevelsKey(int mapIndex) { return mapKey(kUnlockLevels, mapIndex); }

}  // namespace pref
