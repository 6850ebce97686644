// Each key reads its own stored name with the table's fallback, and the shared
// text rules (switches, locks, graphics names) accept exactly their spellings.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"
#include "state/pref_keys.h"
#include "state/pref_store.h"
#include "state/pref_text.h"
#include "tests/support/headless_world.h"

namespace {

// Every test gets its own HeadlessWorld, whose constructor makes a new temporary folder and
// preference file, so a value written in one test cannot reach the next. The pref:: functions take
// no store argument; the tests rely on them using the same store that store() returns.
class PrefKeys : public ::testing::Test {
protected:
    engine::prefs::Preferences& store() { return headless.world().prefs(); }
    testing_support::HeadlessWorld headless;
};

// The stored name is spelled out here a second time instead of being taken from the key, so a
// changed spelling in the key table fails a test.
struct IntCase {
    const char* storedName;
    pref::IntKey key;
    int fallback;
};

std::vector<IntCase> intCases() {
    std::vector<IntCase> cases{
        {"TotalCoins", pref::TotalCoins, 0},
        {"TotalCash", pref::TotalCash, 0},
        {"CurrentLevel", pref::CurrentLevel, 0},
        {"CurrentLevel", pref::CurrentLevelAtSetup, 1},
        {"UnlockedLevels", pref::UnlockedLevels, 0},
        {"GunID", pref::GunID, 0},
        {"PrimaryWeaponIndex", pref::PrimaryWeaponIndex, 0},
        {"SecondaryWeaponIndex", pref::SecondaryWeaponIndex, 0},
        {"isAdsPlay", pref::isAdsPlay, 0},
        {"Game Type", pref::GameType, 0},
        {"lastSelectedLevel", pref::lastSelectedLevel, 0},
        {"HighlighterLevelNumber", pref::HighlighterLevelNumber, 1},
    };
    // Index 0 is the map without a suffix, so index 1 pairs with "LevelNoMap2". Both arrays need
    // at least MapCount entries, because the loop below indexes them without a check; a new map
    // needs its two names added here.
    const char* levelNo[] = {"LevelNo", "LevelNoMap2", "LevelNoMap3", "LevelNoMap4", "LevelNoMap5"};
    const char* unlockLevels[] = {"UnlockLevels", "UnlockLevelsMap2", "UnlockLevelsMap3", "UnlockLevelsMap4",
                                  "UnlockLevelsMap5"};
    for (int map = 0; map < pref::MapCount; ++map) {
        // The key functions give an empty result for a map that does not exist, so dereferencing
        // without a check is right only for indexes from 0 to MapCount - 1.
        cases.push_back({levelNo[map], *pref::levelNoKey(map), 1});
        cases.push_back({unlockLevels[map], *pref::unlockLevelsKey(map), 0});
    }
    return cases;
}

TEST_F(PrefKeys, IntKeysFallBackOnAnEmptyStoreAndKeepTheirValueUnderTheirOwnName) {
    // Every fallback before any write: two keys share "CurrentLevel".
    for (const IntCase& c : intCases()) EXPECT_EQ(pref::read(c.key), c.fallback) << c.storedName;
    // Writing needs a second pass: done in the first one, the 42 written for CurrentLevel would be
    // read back by CurrentLevelAtSetup, which expects its fallback of 1.
    for (const IntCase& c : intCases()) {
        pref::write(c.key, 42);
        // The -1 is nobody's fallback, so a value that landed under another name shows up as -1.
        EXPECT_EQ(store().getInt(c.storedName, -1), 42) << c.storedName;
        EXPECT_EQ(pref::read(c.key), 42) << c.storedName;
    }
}

// The game adds to what it reads (the next level, a coin more): a hand-edited or damaged file must not
// hand it a value where that arithmetic overflows.
TEST_F(PrefKeys, ExtremeStoredValuesAreReadWithinWhatTheGameCanCountWith) {
    // Written through the store, not through pref::write, so that only the reading side can bring
    // the value into range. The limit is 1,000,000,000 either way: 2,147,483,647 is read as
    // 1,000,000,000, and adding a coin to that stays far from overflow.
    store().setInt("CurrentLevel", std::numeric_limits<int>::min());
    store().setInt("TotalCoins", std::numeric_limits<int>::max());
    EXPECT_EQ(pref::read(pref::CurrentLevelAtSetup), -1'000'000'000);
    EXPECT_EQ(pref::read(pref::TotalCoins), 1'000'000'000);

    // Values that are not finite give the key's fallback of 3, negative infinity included, while a
    // finite one that is too large is cut to the limit: 3e38 is read as 1e9.
    const float stored[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 3e38f};
    const float read[] = {3.0f, 3.0f, 3.0f, 1e9f};
    for (int i = 0; i < 4; ++i) {
        store().setFloat("Sensitivity", stored[i]);
        EXPECT_EQ(pref::read(pref::Sensitivity), read[i]) << stored[i];
    }
}

TEST_F(PrefKeys, FloatAndStringKeysFallBackOnAnEmptyStoreAndKeepTheirValueUnderTheirOwnName) {
    struct FloatCase {
        const char* storedName;
        pref::FloatKey key;
        float fallback;
    };
    // The 0.5 written below differs from both fallbacks, so reading it back proves it came from
    // the store, and it is exact in binary, so plain equality is enough.
    const FloatCase floats[] = {{"MusicValue", pref::MusicValue, 0.75f}, {"Sensitivity", pref::Sensitivity, 3.0f}};
    for (const FloatCase& c : floats) {
        EXPECT_EQ(pref::read(c.key), c.fallback) << c.storedName;
        pref::write(c.key, 0.5f);
        EXPECT_EQ(store().getFloat(c.storedName, -1), 0.5f) << c.storedName;
        EXPECT_EQ(pref::read(c.key), 0.5f) << c.storedName;
    }

    struct StringCase {
        const char* storedName;
        pref::StringKey key;
        const char* fallback;
    };
    const StringCase strings[] = {{"Music", pref::Music, "True"},       {"Graphics", pref::Graphics, "Low"},
                                  {"AutoFire", pref::AutoFire, "True"}, {"Blood", pref::Blood, ""},
                                  {"Privacy", pref::Privacy, ""},       {"Action", pref::Action, ""}};
    for (const StringCase& c : strings) {
        EXPECT_EQ(pref::read(c.key), c.fallback) << c.storedName;
        pref::write(c.key, "x");
        EXPECT_EQ(store().getString(c.storedName), "x") << c.storedName;
        EXPECT_EQ(pref::read(c.key), "x") << c.storedName;
    }
}

// Joins the fallbacks with the text rules: the fallback "True" has to count as on, and "Low" has
// to map to quality 0. Level one comes from CurrentLevelAtSetup; CurrentLevel would read 0 from
// the same empty store.
TEST_F(PrefKeys, AnEmptyStoreStartsALevelWithSoundAutoFireGunZeroLevelOneAndLowQuality) {
    EXPECT_TRUE(pref::readSwitch(pref::Music));
    EXPECT_TRUE(pref::readSwitch(pref::AutoFire));
    EXPECT_EQ(pref::read(pref::GunID), 0);
    EXPECT_EQ(pref::read(pref::CurrentLevelAtSetup), 1);
    EXPECT_EQ(pref::qualityLevelOf(pref::read(pref::Graphics)), 0);
    EXPECT_FALSE(pref::gunUnlocked(0)) << "the menu stores gun 0's lock; until then it is locked";
}

TEST_F(PrefKeys, OnlyTheExactTextTrueSwitchesOn) {
    struct Case {
        const char* stored;
        bool on;
    };
    // The comparison neither folds case nor trims, which is why "true" and "True " with its
    // trailing space both read as off.
    for (const Case& c : {Case{"True", true}, Case{"true", false}, Case{"TRUE", false}, Case{"False", false},
                          Case{"1", false}, Case{"", false}, Case{"True ", false}}) {
        store().setString("Music", c.stored);
        EXPECT_EQ(pref::readSwitch(pref::Music), c.on) << '"' << c.stored << '"';
    }
}

TEST_F(PrefKeys, SwitchesAreStoredAsTheTextsTrueAndFalse) {
    pref::writeSwitch(pref::AutoFire, false);
    EXPECT_EQ(store().getString("AutoFire"), "False");
    pref::writeSwitch(pref::AutoFire, true);
    EXPECT_EQ(store().getString("AutoFire"), "True");
}

// The key is "Lock" followed by the plain gun number, without padding, and a missing key means
// locked.
TEST_F(PrefKeys, AGunIsOwnedOnlyWhenItsLockKeyHoldsUnlock) {
    EXPECT_EQ(pref::lockKey(0), "Lock0");
    EXPECT_EQ(pref::lockKey(12), "Lock12");
    EXPECT_FALSE(pref::gunUnlocked(3)) << "absent";
    struct Case {
        const char* stored;
        bool owned;
    };
    for (const Case& c : {Case{"Unlock", true}, Case{"unlock", false}, Case{"Locked", false}, Case{"", false}}) {
        store().setString("Lock3", c.stored);
        EXPECT_EQ(pref::gunUnlocked(3), c.owned) << '"' << c.stored << '"';
        // Only Lock3 is ever written here, so gun 4 has to stay locked even in the round where gun
        // 3 reads as owned.
        EXPECT_FALSE(pref::gunUnlocked(4)) << "another gun's key";
    }
}

// Needs no fixture, since the mapping works on the text alone. An unknown name gives nullopt and
// not 0, because 0 is the real level of "Low"; level 1 has no name here, and "Medium" is not one.
TEST(GraphicsQuality, NamedLevelsMapToTheirQualityAndAnythingElseLeavesItUnchanged) {
    struct Case {
        const char* stored;
        std::optional<int> level;
    };
    for (const Case& c : {Case{"Low", 0}, Case{"Normal", 2}, Case{"High", 3}, Case{"Medium", std::nullopt},
                          Case{"low", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(pref::qualityLevelOf(c.stored), c.level) << '"' << c.stored << '"';
    }
}

TEST(MapKeys, OnlyTheFiveMapsHaveKeys) {
    // Valid indexes run from 0 to 4, so -1 and 5 are the nearest ones outside on each side.
    for (int mapIndex : {-1, 5, 6}) {
        EXPECT_FALSE(pref::levelNoKey(mapIndex)) << mapIndex;
        EXPECT_FALSE(pref::unlockLevelsKey(mapIndex)) << mapIndex;
    }
}

}  // namespace
