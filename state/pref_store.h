#pragma once
// Typed reads and writes of the game's keys in the running world's preference
// store. A read returns the key's fallback when the key is absent (or holds
// another type); a write takes effect at once and reaches the disk with the
// store's next save.
#include <string>
#include <string_view>

#include "state/pref_keys.h"

namespace pref {

int read(IntKey key);
float read(FloatKey key);
std::string read(StringKey key);

void write(IntKey key, int value);
void write(FloatKey key, float value);
void write(StringKey key, std::string_view value);

// Switches kept as "True"/"False" ("Music", "AutoFire").
bool readSwitch(StringKey key);
void writeSwitch(StringKey key, bool on);

// Whether the gun with that index is owned ("Lock" + index holds "Unlock").
bool gunUnlocked(int gunIndex);

}  // namespace pref
