/*
 * Checks the command-line parser from both sides: argument lists it must refuse, each with its
 * exact error text, and two lists it must accept, whose values are then read back from the filled
 * options. Every parse starts with its own options and error string, so no result leaks into the
 * next.
 */
#include <gtest/gtest.h>

#include "app/fps/options.h"

namespace {

struct BadOption {
    std::vector<std::string> args;
    std::string reason;
};

TEST(Options, RejectEachBadOptionWithItsReason) {
    // A number must fill the whole argument: "1.5x" is refused although it starts with 1.5. The
    // two overdraw cases cover both halves of one rule, since the second has draw stats but no
    // window.
    const BadOption cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of 0 or more, not 'ten'"},
        {{"--frames", "-3"}, "--frames needs a whole number of 0 or more, not '-3'"},
        {{"--seconds", "1.5x"}, "--seconds needs a number of 0 or more, not '1.5x'"},
        {{"--seed", "0x10"}, "--seed needs a whole number, not '0x10'"},
        {{"--width", "0"}, "--width needs a whole number of pixels, 1 or more, not '0'"},
        {{"--height", "tall"}, "--height needs a whole number of pixels, 1 or more, not 'tall'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window: drop --headless"},
        {{"--input"}, "--input needs a value"},
        {{"--input", "a.jsonl", "--record", "a.jsonl"}, "--input and --record name the same file"},
        {{"--overdraw"}, "--overdraw needs --draw-stats and a window"},
        {{"--headless", "--draw-stats", "--overdraw"}, "--overdraw needs --draw-stats and a window"},
    };
    for (const auto& c : cases) {
        app::Options options;
        std::string error;
        EXPECT_FALSE(app::parseOptions(c.args, options, error)) << c.reason;
        // The whole message is compared, so rewording one in the parser means changing it here
        // too.
        EXPECT_EQ(error, c.reason);
    }
}

TEST(Options, ReadEveryValue) {
    app::Options o;
    std::string error;
    // Input and record name different files here because the same file for both is refused.
    ASSERT_TRUE(app::parseOptions({"--headless", "--scene", "GamePlay", "--frames", "120", "--seconds", "2.5",
                                   "--prefs", "/tmp/p.json", "--seed", "42", "--log", "/tmp/l.txt", "--input",
                                   "/tmp/in.jsonl", "--record", "/tmp/out.jsonl"},
                                  o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "GamePlay");
    EXPECT_EQ(o.frames, 120);
    // 2.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.prefsFile, "/tmp/p.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logFile, "/tmp/l.txt");
    EXPECT_EQ(o.inputFile, "/tmp/in.jsonl");
    EXPECT_EQ(o.recordFile, "/tmp/out.jsonl");
}

// Kept apart from the headless list because a screenshot is refused together with --headless.
TEST(Options, ReadTheWindowValues) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::parseOptions(
        {"--screenshot", "/tmp/s.png", "--fullscreen", "--width", "800", "--height", "600", "--frames", "5"}, o, error))
        << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.screenshotFile, "/tmp/s.png");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
}

}  // namespace
