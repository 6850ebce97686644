#pragma once
// Every key the game keeps in the preference store, each with its type and the
// value a read falls back to when the key is absent. Components read and write
// these at the moment they need them; there is no settings object in between.
#include <optional>
#include <string>
#include <string_view>

namespace pref {

template <class T>
struct Key {
    std::string_view name;
    T fallback;
};
using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string_view>;

inline constexpr IntKey TotalCoins{"TotalCoins", 0};
// Nothing writes it, so the level-selection screen always shows 0.
inline constexpr IntKey TotalCash{"TotalCash", 0};
// One key, two readers: the level set-up treats a missing value as level 1,
// the completion and "next" bookkeeping as 0.
inline constexpr IntKey CurrentLevel{"CurrentLevel", 0};
inline constexpr IntKey CurrentLevelAtSetup{"CurrentLevel", 1};
inline constexpr IntKey UnlockedLevels{"UnlockedLevels", 0};
inline constexpr IntKey GunID{"GunID", 0};
inline constexpr IntKey PrimaryWeaponIndex{"PrimaryWeaponIndex", 0};
inline constexpr IntKey SecondaryWeaponIndex{"SecondaryWeaponIndex", 0};
inline constexpr IntKey isAdsPlay{"isAdsPlay", 0};  // 0: advertisements allowed
// 0 story, 1 faction war, 2 wave survival.
inline constexpr IntKey GameType{"Game Type", 0};

inline constexpr StringKey Music{"Music", "True"};
inline constexpr FloatKey MusicValue{"MusicValue", 0.75f};
inline constexpr FloatKey Sensitivity{"Sensitivity", 3.0f};
inline constexpr StringKey Graphics{"Graphics", "Low"};
inline constexpr StringKey AutoFire{"AutoFire", "True"};

// Written but never read back; the fallbacks of the two level-selection keys are
// the values it stores when it first creates them.
inline constexpr IntKey lastSelectedLevel{"lastSelectedLevel", 0};
inline constexpr IntKey HighlighterLevelNumber{"HighlighterLevelNumber", 1};
inline constexpr StringKey Blood{"Blood", ""};
inline constexpr std::string_view BloodOn = "On";
inline constexpr std::string_view BloodOff = "Off";
inline constexpr StringKey Privacy{"Privacy", ""};
inline constexpr std::string_view PrivacyAccepted = "Yes";
inline constexpr StringKey Action{"Action", ""};
inline constexpr std::string_view ActionNext = "Next";

// Gun ownership: "Lock" + the gun's index in decimal ("Lock0"); absent reads as "".
inline constexpr std::string_view LockFallback = "";
std::string lockKey(int gunIndex);

// The main menu's five maps, numbered 0 ... 4 as the mode number numbers them.
inline constexpr int MapCount = 5;
// "LevelNo", "LevelNoMap2" ... "LevelNoMap5": the level last started on the map (fallback 1).
std::optional<IntKey> levelNoKey(int mapIndex);
// "UnlockLevels", "UnlockLevelsMap2" ... "UnlockLevelsMap5": unlocked levels of the map (fallback 0).
std::optional<IntKey> unlockLevelsKey(int mapIndex);

}  // namespace pref
