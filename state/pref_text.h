#pragma once
// The stored text forms several components share: switches as "True"/"False",
// gun locks as "Unlock", graphics quality by name.
#include <optional>
#include <string_view>

namespace pref {

inline constexpr std::string_view TrueText = "True";
inline constexpr std::string_view FalseText = "False";
// Only the exact text "True" is on: "true", "1" and "" are off.
constexpr bool isTrue(std::string_view stored) { return stored == TrueText; }
constexpr std::string_view boolText(bool on) { return on ? TrueText : FalseText; }

// Any other text, the empty fallback of an absent key included, is locked.
inline constexpr std::string_view UnlockText = "Unlock";
constexpr bool isUnlocked(std::string_view storedLock) { return storedLock == UnlockText; }

inline constexpr std::string_view GraphicsLow = "Low";
inline constexpr std::string_view GraphicsNormal = "Normal";
inline constexpr std::string_view GraphicsHigh = "High";
// The quality level a stored "Graphics" value selects; no value means leave the level as it is.
constexpr std::optional<int> qualityLevelOf(std::string_view graphics) {
    if (graphics == GraphicsLow) return 0;
    if (graphics == GraphicsNormal) return 2;
    if (graphics == GraphicsHigh) return 3;
    return std::nullopt;
}

}  // namespace pref
