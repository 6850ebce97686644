/*
 * Checks the preference store's ordinary behaviour against real files in temporary folders. Values
 * go in through typed setters, save() writes them as JSON, and a second store built on the same
 * path reads them back as a restarted program would. Between those steps the tests follow two
 * pieces of state: session overrides, which hide a stored value without reaching the disk, and the
 * dirty flag, which decides whether saveIfDirty() has anything to write. Log captures are opened
 * just before the step under test, so that only its own messages are counted.
 */
#include "engine/prefs/preferences.h"

#include "engine/log/log.h"
#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::prefs::Preferences;
using prefs_test::TempFolder;

// Plain == would call NaN different from itself and -0.0 equal to 0.0. Comparing bits keeps the
// sign of zero, and any NaN matches any other.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(Preferences, TypedValuesSurviveARestart) {
    // Covers both ends of the int range, and the empty string as a key like any other.
    const std::pair<const char*, int> ints[] = {{"level", 3},
                                                {"min", std::numeric_limits<int>::min()},
                                                {"max", std::numeric_limits<int>::max()},
                                                {"zero", 0},
                                                {"", -1}};
    // 0.1f and 1/3 come back bit for bit only if enough digits are written. JSON has no number for
    // the infinities or NaN, so these must travel in another form.
    const std::pair<const char*, float> floats[] = {{"volume", 0.75f},
                                                    {"tenth", 0.1f},
                                                    {"third", 1.0f / 3.0f},
                                                    {"negative zero", -0.0f},
                                                    {"tiny", std::numeric_limits<float>::denorm_min()},
                                                    {"huge", std::numeric_limits<float>::max()},
                                                    {"lowest", std::numeric_limits<float>::lowest()},
                                                    {"inf", std::numeric_limits<float>::infinity()},
                                                    {"-inf", -std::numeric_limits<float>::infinity()},
                                                    {"nan", std::numeric_limits<float>::quiet_NaN()}};
    // The "nul" entry passes its length, 3, because a plain literal would end at the zero byte and
    // leave just "a".
    const std::pair<const char*, std::string> strings[] = {{"music", "True"},
                                                           {"empty", ""},
                                                           {"name", "Zoë ✓ 射手"},
                                                           {"tricky", "quote \" back \\ tab \t end\n"},
                                                           {"nul", std::string("a\0b", 3)},
                                                           {"clé.with.dots", "value"}};

    TempFolder temp;
    // None of these folders exists yet, so save() has to create them.
    const auto file = temp.folder() / "not" / "yet" / "there" / "prefs.json";
    {
        Preferences prefs(file);
        for (const auto& [key, value] : ints) prefs.setInt(key, value);
        for (const auto& [key, value] : floats) prefs.setFloat(key, value);
        for (const auto& [key, value] : strings) prefs.setString(key, value);
        ASSERT_TRUE(prefs.save());
    }

    engine::log::Capture capture;
    Preferences restarted(file);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(restarted.dirty());
    // 12345 is not among the stored values, so a lost key cannot pass by returning its default.
    for (const auto& [key, value] : ints) EXPECT_EQ(restarted.getInt(key, 12345), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_TRUE(sameFloat(restarted.getFloat(key, 12345.0f), value)) << key << " " << restarted.getFloat(key);
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(restarted.getString(key, "default"), value) << key;
}

TEST(Preferences, ASessionOverrideIsReadButNeverSavedAndGivesWayToAWrite) {
    TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    {
        Preferences prefs(file);
        prefs.setInt("level", 4);
        // The override hides the 4 from readers but does not replace it: getInt gives 2 while
        // save() writes 4. "mode" has only an override, so it exists for this session and is gone
        // in the next store.
        prefs.overrideForSession("level", std::int32_t{2});
        prefs.overrideForSession("mode", std::string("survival"));
        EXPECT_EQ(prefs.getInt("level"), 2);
        EXPECT_EQ(prefs.getString("mode"), "survival");
        EXPECT_TRUE(prefs.hasKey("mode"));
        ASSERT_TRUE(prefs.save());
    }
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.getInt("level"), 4) << "the player's own value stays on disk";
        EXPECT_FALSE(prefs.hasKey("mode"));
        prefs.overrideForSession("level", std::int32_t{2});
        prefs.setInt("level", 3);  // the game moves on from the chosen level: its own write counts
        EXPECT_EQ(prefs.getInt("level"), 3);
        ASSERT_TRUE(prefs.save());
    }
    // 3 on disk shows that the write removed the override and replaced the earlier 4.
    EXPECT_EQ(Preferences(file).getInt("level"), 3);
}

TEST(Preferences, ReadsAndWritesTheDocumentedLayout) {
    TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    // k4 holds a whole number where a float is expected, and k5 an infinity as text; both must
    // load as floats.
    prefs_test::writeBytes(file, R"({"version":1,"values":{"key":{"int":3},"k2":{"float":0.75},"k3":{"string":"True"},
                                  "k4":{"float":2},"k5":{"float":"-inf"}}})");
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("key"), 3);
    EXPECT_EQ(prefs.getFloat("k2"), 0.75f);
    EXPECT_EQ(prefs.getString("k3"), "True");
    EXPECT_EQ(prefs.getFloat("k4"), 2.0f);
    EXPECT_EQ(prefs.getFloat("k5"), -std::numeric_limits<float>::infinity());

    prefs.setFloat("tenth", 0.1f);
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.save());
    // Comparing parsed documents ignores key order and spacing, but not digits: the file must say
    // 0.1, since the float widened to a double would be 0.10000000149 and compare unequal.
    const auto expected = nlohmann::json::parse(R"({"version":1,"values":{"key":{"int":3},"k2":{"float":0.75},
      "k3":{"string":"True"},"k4":{"float":2.0},"k5":{"float":"-inf"},"tenth":{"float":0.1},"nan":{"float":"nan"}}})");
    EXPECT_EQ(nlohmann::json::parse(prefs_test::readBytes(file)), expected);
}

TEST(Preferences, AbsentKeysGiveTheDefaults) {
    TempFolder temp;
    Preferences prefs(temp.folder() / "prefs.json");
    prefs.setInt("present", 1);

    EXPECT_FALSE(prefs.hasKey("absent"));
    EXPECT_TRUE(prefs.hasKey("present"));
    // The first three members hold what the getters returned while the table was being built, the
    // last three what they should have returned.
    struct Case {
        int intValue;
        float floatValue;
        std::string stringValue;
        int expectedInt;
        float expectedFloat;
        std::string expectedString;
    };
    // The last row shows that keys are matched exactly: "Present" gives its default 9 rather than
    // the 1 stored under "present".
    const Case cases[] = {
        {prefs.getInt("absent"), prefs.getFloat("absent"), prefs.getString("absent"), 0, 0.0f, ""},
        {prefs.getInt("absent", -7), prefs.getFloat("absent", 0.5f), prefs.getString("absent", "Easy"), -7, 0.5f,
         "Easy"},
        {prefs.getInt("Present", 9), prefs.getFloat("present ", 9.0f), prefs.getString("PRESENT", "x"), 9, 9.0f, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.intValue, c.expectedInt);
        EXPECT_EQ(c.floatValue, c.expectedFloat);
        EXPECT_EQ(c.stringValue, c.expectedString);
    }
}

// Getters do not convert. Asking for another type gives the default, even for the string "3" read
// as an int, and setting a key with a new type replaces the old value instead of keeping both.
TEST(Preferences, ValuesKeepTheirTypeUntilRewrittenWithAnother) {
    TempFolder temp;
    Preferences prefs(temp.folder() / "prefs.json");
    prefs.setInt("int", 3);
    prefs.setFloat("float", 0.75f);
    prefs.setString("string", "3");

    EXPECT_EQ(prefs.getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("int", "default"), "default");
    // Converting 0.75 to an int would give 0, so a default of -1 tells the two apart.
    EXPECT_EQ(prefs.getInt("float", -1), -1);
    EXPECT_EQ(prefs.getString("float", "default"), "default");
    EXPECT_EQ(prefs.getInt("string", -1), -1);
    EXPECT_EQ(prefs.getFloat("string", -1.0f), -1.0f);

    prefs.setString("int", "now text");
    prefs.setInt("float", 8);
    EXPECT_EQ(prefs.getInt("int", -1), -1);
    EXPECT_EQ(prefs.getString("int"), "now text");
    EXPECT_EQ(prefs.getFloat("float", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getInt("float"), 8);
}

TEST(Preferences, OnlyRealChangesMakeItDirty) {
    TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    {
        Preferences fresh(file);
        EXPECT_FALSE(fresh.dirty());
        // With nothing to write, saveIfDirty() reports success.
        EXPECT_TRUE(fresh.saveIfDirty());
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to save must not create the file";
        fresh.setInt("level", 2);
        fresh.setFloat("volume", 0.5f);
        EXPECT_TRUE(fresh.dirty());
        EXPECT_TRUE(fresh.saveIfDirty());
        EXPECT_FALSE(fresh.dirty());
    }

    Preferences prefs(file);
    // Sets what the store has just loaded, so the comparison is with the values from disk, not
    // merely with earlier calls on this object.
    prefs.setInt("level", 2);
    prefs.setFloat("volume", 0.5f);
    EXPECT_FALSE(prefs.dirty());
    prefs.setFloat("volume", 0.25f);
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(prefs.saveIfDirty());
    EXPECT_FALSE(prefs.dirty());
    prefs.setFloat("volume", 0.25f);
    EXPECT_FALSE(prefs.dirty());
    // Counts the entries in the folder; a temporary file left by saving would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.folder()), {}), 1)
        << "a save leaves only the file behind";
}

TEST(Preferences, FailedSaveKeepsChangesAndRetriesOnTheNextChange) {
    TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    // A folder under the name of the file that save() writes first makes every save fail before
    // prefs.json is replaced.
    const auto blocker = temp.folder() / "prefs.json.tmp";
    {
        Preferences earlier(file);
        earlier.setInt("level", 1);
        ASSERT_TRUE(earlier.save());
    }
    const std::string onDisk = prefs_test::readBytes(file);
    std::filesystem::create_directory(blocker);

    Preferences prefs(file);
    prefs.setInt("level", 2);
    // Opened after loading, so the counts below belong to the saves alone.
    engine::log::Capture capture;
    EXPECT_FALSE(prefs.save());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines(engine::log::Level::Error).size(), 1u);
    EXPECT_TRUE(capture.contains(blocker.string()));
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("level"), 2);
    EXPECT_EQ(prefs_test::readBytes(file), onDisk);

    // Returns false because changes are still unsaved, although no attempt was made: the failed
    // save() already tried this same state.
    EXPECT_FALSE(prefs.saveIfDirty());
    EXPECT_EQ(capture.lines().size(), 1u) << "no retry, so no new error, until something changes";
    // A new change allows one more attempt, which fails on the same folder and brings the count to
    // two.
    prefs.setInt("level", 3);
    EXPECT_FALSE(prefs.saveIfDirty());
    EXPECT_EQ(capture.lines().size(), 2u);

    std::filesystem::remove(blocker);
    // The change is needed as well as the removal, since saveIfDirty() does not try again for a
    // state that has already failed.
    prefs.setInt("level", 4);
    EXPECT_TRUE(prefs.saveIfDirty());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Preferences(file).getInt("level"), 4);
}

}  // namespace
