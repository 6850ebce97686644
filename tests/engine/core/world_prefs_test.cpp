/*
 * Checks that changed preferences are written at the end of a frame, or when the world is torn
 * down, and are read back after a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preferences.h"
#include "tests/support/headless_world.h"

namespace {

TEST(WorldPreferences, ChangesReachTheFileAtTheFrameEndAndSurviveARestart) {
    testing_support::HeadlessWorld w;
    w.world().prefs().setInt("TotalCoins", 250);
    w.world().prefs().setString("Music", "False");
    EXPECT_FALSE(std::filesystem::exists(w.prefsFile())) << "nothing written before the frame ends";
    w.step();
    EXPECT_TRUE(std::filesystem::exists(w.prefsFile()));
    EXPECT_FALSE(w.world().prefs().dirty());

    w.world().prefs().setFloat("Sensitivity", 4.5f);  // saved by the world's tear-down, not by a frame
    w.restart();
    EXPECT_EQ(w.world().prefs().getInt("TotalCoins"), 250);
    // The default differs from the stored text, so getting "False" shows that the value came from
    // the file.
    EXPECT_EQ(w.world().prefs().getString("Music", "True"), "False");
    EXPECT_EQ(w.world().prefs().getFloat("Sensitivity", 3), 4.5f);
    // This key was never set, so the caller's default comes back.
    EXPECT_EQ(w.world().prefs().getString("Graphics", "Low"), "Low");
}

}  // namespace
