#include "state/pref_store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "state/pref_text.h"

namespace pref {
namespace {
engine::prefs::Preferences& store() { return engine::World::current().prefs(); }

// A stored value may be anything a hand or a damaged disk wrote; the game adds to and counts with
// what it reads, so it only ever sees values far from where int and float arithmetic break.
constexpr int kIntLimit = 1'000'000'000;
constexpr float kFloatLimit = 1e9f;
}  // namespace

int read(IntKey key) { return std::clamp(store().getInt(key.name, key.fallback), -kIntLimit, kIntLimit); }

float read(FloatKey key) {
    const float stored = store().getFloat(key.name, key.fallback);
    return std::isfinite(stored) ? std::clamp(stored, -kFloatLimit, kFloatLimit) : key.fallback;
}
std::string read(StringKey key) { return store().getString(key.name, key.fallback); }

void write(IntKey key, int value) { store().setInt(key.name, value); }
void write(FloatKey key, float value) { store().setFloat(key.name, value); }
void write(StringKey key, std::string_view value) { store().setString(key.name, value); }

bool readSwitch(StringKey key) { return isTrue(read(key)); }
void writeSwitch(StringKey key, bool on) { write(key, boolText(on)); }

// Asks the store directly: the name is built at run time, and a StringKey would hold only a view
// of it.
bool gunUnlocked(int gunIndex) { return isUnlocked(store().getString(lockKey(gunIndex), LockFallback)); }

}  // namespace pref
