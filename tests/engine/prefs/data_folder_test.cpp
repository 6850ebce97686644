/*
 * Checks how the data folder is chosen and that asking for it creates it. A path given to
 * setDataFolder wins; without one the folder is fps under XDG_DATA_HOME, and with neither that
 * variable nor HOME it is data under the working directory. The fixture redirects XDG_DATA_HOME
 * into a temp folder and drops the override after each test, as the override is global.
 */
#include "engine/prefs/data_folder.h"

#include "engine/log/log.h"
#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using engine::prefs::dataFolder;
using engine::prefs::setDataFolder;
using prefs_test::ScopedEnv;
using prefs_test::TempFolder;

class DataFolderTest : public testing::Test {
protected:
    void TearDown() override { setDataFolder({}); }

    // Must stay declared before dataHome_, whose initialiser reads temp_.folder().
    TempFolder temp_;
    // Points the user data home at the temp folder so the default lands somewhere known.
    ScopedEnv dataHome_{"XDG_DATA_HOME", (temp_.folder() / "home").c_str()};
};

TEST_F(DataFolderTest, DefaultIsTheGamesOwnUserFolderCreatedOnDemand) {
    const auto expected = temp_.folder() / "home" / "fps";
    EXPECT_EQ(dataFolder(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(dataFolder() / "prefs.json", expected / "prefs.json");
}

TEST_F(DataFolderTest, OverrideIsCreatedAndAnEmptyPathRestoresTheDefault) {
    const auto chosen = temp_.folder() / "from" / "command line";
    setDataFolder(chosen);
    EXPECT_EQ(dataFolder(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    setDataFolder({});
    EXPECT_EQ(dataFolder(), temp_.folder() / "home" / "fps");
}

TEST_F(DataFolderTest, FallsBackToDataBesideTheGameWhenThereIsNoUserFolder) {
    ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    // The fallback depends on the working directory, so the test moves it into the temp folder and
    // restores it before any check or cleanup.
    const auto previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(temp_.folder());
    engine::log::Capture capture;

    const auto folder = dataFolder();

    std::filesystem::current_path(previousDirectory);
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_directory(temp_.folder() / "data"));
    // Compares the file system entries, not the text, so a temp path reached through a symlink
    // still matches.
    EXPECT_TRUE(std::filesystem::equivalent(folder, temp_.folder() / "data"));
    EXPECT_EQ(capture.lines(engine::log::Level::Warning).size(), 1u);
}

}  // namespace
