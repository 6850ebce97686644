/*
 * Checks that a logged message reaches the console, the log file and in-memory captures with the
 * right text and prefix. Console and file settings are global, so the fixture silences the console
 * before each test, then closes the file and turns the console on again. A Capture records lines
 * from its construction on, which lets the tests compare exact text and count lines by level.
 */
#include "engine/log/log.h"
#include "engine/log/log_file.h"

#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

namespace log = engine::log;

class LogTest : public testing::Test {
protected:
    void SetUp() override { log::setConsoleEnabled(false); }
    void TearDown() override {
        log::closeFile();
        log::setConsoleEnabled(true);
    }
};

// Uses operator<< as the reference: the same arguments go through an ostringstream and through
// log::info, and the results must match. Comparing with a one-element vector also checks that one
// call gives exactly one line.
template <typename... Args>
void expectLoggedAsStreamed(const Args&... args) {
    std::ostringstream streamed;
    (streamed << ... << args);
    log::Capture capture;
    log::info(args...);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{streamed.str()});
}

TEST_F(LogTest, ArgumentsAreJoinedAsAStreamWouldPrintThem) {
    expectLoggedAsStreamed("Completed Level Next    ", 3);
    // The extremes matter because INT_MIN and LLONG_MIN have no positive counterpart in their own
    // type, so a conversion that simply negates would overflow.
    expectLoggedAsStreamed(INT_MIN, ' ', UINT_MAX, ' ', LLONG_MIN, ' ', ULLONG_MAX, ' ', short{-7});
    // A stream prints six significant digits by default, so 123456789.0 must come out as
    // 1.23457e+08, and the sign of -0.0 must be kept.
    expectLoggedAsStreamed(0.1f, ' ', 0.75, ' ', 1e-7, ' ', 123456789.0, ' ', -0.0, ' ', 2.5e300);
    expectLoggedAsStreamed(std::numeric_limits<float>::infinity(), ' ', -HUGE_VAL);
    // Streams print bool as a digit by default, so the expected line is 10xstrview.
    expectLoggedAsStreamed(true, false, 'x', std::string("str"), std::string_view("view"));
    // A path is streamed in quotes, with inner quotes and backslashes escaped.
    expectLoggedAsStreamed(std::filesystem::path("saves/my \"best\" \\ run.json"));
    expectLoggedAsStreamed("");
}

TEST_F(LogTest, InfoReachesStdoutAsGivenAndProblemsReachStderrPrefixed) {
    log::setConsoleEnabled(true);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    log::info("Completed Level Next    ", 3);
    log::warning("low ", "ammo");
    log::error("lost ", 2, " lives");
    // Neither of the next two messages may show up in the captured streams below.
    log::setConsoleEnabled(false);
    log::info("silenced");
    log::error("silenced");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Completed Level Next    3\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: low ammo\nerror: lost 2 lives\n");
}

TEST_F(LogTest, FileReceivesLinesAppendedUntilClosed) {
    prefs_test::TempFolder temp;
    const auto file = temp.folder() / "game.log";
    // The old content must survive, which shows that setFile opens the file for appending.
    prefs_test::writeBytes(file, "earlier run\n");

    ASSERT_TRUE(log::setFile(file));
    log::info("start");
    log::warning("slow frame ", 40);
    log::error("missing ", "texture");
    log::closeFile();
    log::info("after close");

    EXPECT_EQ(prefs_test::readBytes(file),
              "earlier run\ninfo: start\nwarning: slow frame 40\nerror: missing texture\n");
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    prefs_test::TempFolder temp;
    log::Capture capture;
    EXPECT_FALSE(log::setFile(temp.folder() / "no-such-folder" / "game.log"));
    log::info("still here");
    EXPECT_EQ(capture.lines(log::Level::Warning).size(), 1u);
    EXPECT_TRUE(capture.contains("no-such-folder"));
    EXPECT_TRUE(capture.contains("still here"));
}

TEST_F(LogTest, NestedCapturesEachSeeTheirOwnLifetime) {
    log::Capture outer;
    log::info("before");
    {
        log::Capture inner;
        log::warning("during");
        // The inner capture starts empty and misses "before", while the outer one still receives
        // "during".
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"during"});
    }
    log::error("after");

    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "during", "after"}));
    EXPECT_EQ(outer.lines(log::Level::Error), std::vector<std::string>{"after"});
    // A part of a line is enough for contains(): "fore" is found inside "before".
    EXPECT_TRUE(outer.contains("fore"));
    EXPECT_FALSE(outer.contains("never logged"));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

}  // namespace
