/*
 * Passes typed reads and writes on to the preference store of the current world. The world is
 * looked up on every call, so nothing here holds on to a store.
 */
#include "state/pref_store.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "state/pref_text.h"

namespace pref {
namespace {
engine::prefs::Preferences& store() { return engine::World::current().prefs(); }
}  // namespace

int read(IntKey key) { return store().getInt(key.name, key.fallback); }
float read(FloatKey key) { return store().getFloat(key.name, key.fallback); }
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
