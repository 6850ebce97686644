/*
 * Gives the preference store files it cannot use, then checks the values it offers, the log, and
 * what is left on disk. Two outcomes are kept apart: content that can be read but not accepted is
 * moved to a side copy, and the store starts empty and can save again; a path that cannot be read
 * as a file stays as it is, and save() refuses to replace it. Both are driven by tables whose rows
 * each get a temporary folder of their own. The log capture has to be open before the store is
 * built, because loading and its error message happen in the constructor.
 */
#include "engine/prefs/preferences.h"

#include "engine/log/log.h"
#include "engine/prefs/file_io.h"
#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::log::Capture;
using engine::log::Level;
using engine::prefs::Preferences;
using prefs_test::TempFolder;

// Matches on the prefix alone, so copies with a trailing number are found too. The order is
// whatever the directory iterator gives, so callers either expect a single copy or sort what they
// read.
std::vector<std::filesystem::path> setAsideCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> copies;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) copies.push_back(entry.path());
    }
    return copies;
}

struct DamageCase {
    const char* what;
    const char* content;
};

// The rows with a "good" entry pair it with something unacceptable elsewhere, so finding "good"
// afterwards would mean that part of a damaged file had been kept. The range rows sit just past
// what fits: 2147483648 is one more than the largest 32-bit int, and 1e39 exceeds the largest
// float, about 3.4e38.
const DamageCase kDamage[] = {
    {"empty file", ""},
    {"cut short", R"({"version":1,"values":{"good":{"int":1},"level":{"int":)"},
    {"not JSON", "level=3\n"},
    {"array at the top", R"([{"version":1}])"},
    {"no values", R"({"version":1})"},
    {"values not an object", R"({"version":1,"values":[]})"},
    {"unknown version", R"({"version":2,"values":{"good":{"int":1}}})"},
    {"unknown value type", R"({"version":1,"values":{"good":{"int":1},"fullscreen":{"bool":true}}})"},
    {"bare value", R"({"version":1,"values":{"good":{"int":1},"level":3}})"},
    {"two types at once", R"({"version":1,"values":{"good":{"int":1},"level":{"int":3,"float":3.0}}})"},
    {"int as text", R"({"version":1,"values":{"good":{"int":1},"level":{"int":"3"}}})"},
    {"int with a fraction", R"({"version":1,"values":{"good":{"int":1},"level":{"int":3.5}}})"},
    {"int beyond 32 bits", R"({"version":1,"values":{"good":{"int":1},"level":{"int":2147483648}}})"},
    {"float beyond 32 bits", R"({"version":1,"values":{"good":{"int":1},"gain":{"float":1e39}}})"},
    {"float as other text", R"({"version":1,"values":{"good":{"int":1},"gain":{"float":"loud"}}})"},
    {"string as number", R"({"version":1,"values":{"good":{"int":1},"name":{"string":7}}})"},
    {"invalid UTF-8", "{\"version\":1,\"values\":{\"good\":{\"string\":\"\xff\xfe\"}}}"},
};

TEST(DamagedPreferences, AreMovedAsideUntouchedAndTheStoreStartsEmpty) {
    // regex_match must cover the whole name: eight digits, six digits and, optionally, one more
    // number.
    const std::regex asideName(R"(prefs\.json\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const DamageCase& damage : kDamage) {
        SCOPED_TRACE(damage.what);
        TempFolder temp;
        const auto file = temp.folder() / "prefs.json";
        prefs_test::writeBytes(file, damage.content);

        Capture capture;
        Preferences prefs(file);

        EXPECT_FALSE(prefs.hasKey("good"));
        // Starting empty because of damage does not count as a change to be saved.
        EXPECT_FALSE(prefs.dirty());
        EXPECT_FALSE(std::filesystem::exists(file));
        const auto copies = setAsideCopies(file);
        // Fatal, because copies[0] is used from here on.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(std::regex_match(copies[0].filename().string(), asideName)) << copies[0];
        EXPECT_EQ(prefs_test::readBytes(copies[0]), damage.content);
        // One line in all and one at Error level: together they rule out any extra message at
        // another level.
        ASSERT_EQ(capture.lines().size(), 1u);
        ASSERT_EQ(capture.lines(Level::Error).size(), 1u);
        EXPECT_TRUE(capture.contains(file.string()));
        EXPECT_TRUE(capture.contains(copies[0].string()));

        // The move left the path free, so an ordinary save works again, and it must not touch the
        // side copy.
        prefs.setInt("level", 5);
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(Preferences(file).getInt("level"), 5);
        EXPECT_EQ(prefs_test::readBytes(copies[0]), damage.content);
    }
}

// The rounds follow each other at once, so the digits in the side names may well coincide. A move
// that replaced an existing copy would leave fewer than three here.
TEST(DamagedPreferences, RepeatedDamageKeepsEveryCopy) {
    TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    const std::string contents[] = {"first {", "second {", "third {"};
    for (const std::string& content : contents) {
        prefs_test::writeBytes(file, content);
        Preferences prefs(file);
    }

    std::vector<std::string> kept;
    for (const auto& copy : setAsideCopies(file)) kept.push_back(prefs_test::readBytes(copy));
    // Directory order is unspecified, while the expected texts are already in alphabetical order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, std::vector<std::string>(std::begin(contents), std::end(contents)));
}

// One obstacle: make puts it at the file's path, and unchanged tells whether it is still there as
// made. rootCanReadIt marks rows that rely on permission bits, which do not stop root.
struct UnreadableCase {
    const char* what;
    void (*make)(const std::filesystem::path& file);
    bool (*unchanged)(const std::filesystem::path& file);
    bool rootCanReadIt;
};

const UnreadableCase kUnreadable[] = {
    {"symlink to itself",
     [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); },
     [](const std::filesystem::path& file) {
         // The link's target is its own bare name, resolved in its own folder, so following it
         // never reaches a file.
         return std::filesystem::is_symlink(file) && std::filesystem::read_symlink(file) == file.filename();
     },
     false},
    {"no read permission",
     [](const std::filesystem::path& file) {
         prefs_test::writeBytes(file, R"({"version":1,"values":{"level":{"int":9}}})");
         ::chmod(file.c_str(), 0);
     },
     [](const std::filesystem::path& file) {
         ::chmod(file.c_str(), 0600);
         return prefs_test::readBytes(file) == R"({"version":1,"values":{"level":{"int":9}}})";
     },
     true},
    // A folder or a device named as the file is never read nor replaced; nor is a file past any size of ours.
    {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "inside"); },
     [](const std::filesystem::path& file) { return std::filesystem::is_directory(file / "inside"); }, false},
    {"a device", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
     [](const std::filesystem::path& file) { return std::filesystem::read_symlink(file) == "/dev/zero"; }, false},
    {"larger than any preference file",
     [](const std::filesystem::path& file) {
         prefs_test::writeBytes(file, R"({"version":1,"values":{}})");
         // Growing the file pads it with zero bytes after valid JSON, to exactly one byte over the
         // limit.
         std::filesystem::resize_file(file, engine::prefs::kMaxPreferenceFileBytes + 1);
     },
     [](const std::filesystem::path& file) {
         return std::filesystem::file_size(file) == engine::prefs::kMaxPreferenceFileBytes + 1;
     },
     false},
};

TEST(UnreadablePreferences, GiveDefaultsAndAreNeverOverwritten) {
    for (const UnreadableCase& unreadable : kUnreadable) {
        SCOPED_TRACE(unreadable.what);
        if (unreadable.rootCanReadIt && ::geteuid() == 0) continue;
        TempFolder temp;
        const auto file = temp.folder() / "prefs.json";
        unreadable.make(file);

        Capture capture;
        Preferences prefs(file);
        // The row without read permission holds 9, so -1 shows that neither it nor the usual
        // default of 0 was returned.
        EXPECT_EQ(prefs.getInt("level", -1), -1);
        ASSERT_EQ(capture.lines(Level::Error).size(), 1u);
        EXPECT_TRUE(capture.contains(file.string()));

        prefs.setInt("level", 2);
        EXPECT_FALSE(prefs.save());
        EXPECT_TRUE(prefs.dirty());
        // The first error came from loading, the second from the refused save.
        EXPECT_EQ(capture.lines(Level::Error).size(), 2u);
        EXPECT_TRUE(setAsideCopies(file).empty());
        // Comes last because the permission row's check makes the file readable again.
        EXPECT_TRUE(unreadable.unchanged(file));
    }
}

}  // namespace
