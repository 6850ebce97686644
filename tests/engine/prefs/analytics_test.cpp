/*
 * Checks where analytics events end up: by default as one JSON object per line in analytics.jsonl
 * in the data folder, or in a substitute sink while one is installed. The fixture points the data
 * folder at a fresh temp folder before each test and afterwards clears both the substitute and the
 * folder override, because both are process-wide and would leak into later tests. The tests send
 * events through platform::analytics() or a sink built directly, then read back the file, the
 * recorded names or the captured log.
 */
#include "platform/analytics/analytics.h"
#include "platform/analytics/jsonl_analytics.h"

#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using prefs_test::TempFolder;

// A final newline adds no empty entry, so the size is the number of lines written. A file that
// cannot be opened gives an empty vector, because readBytes then returns an empty string.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::istringstream in(prefs_test::readBytes(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The stamp holds the calendar year and a month from 1, while std::tm counts years from 1900 and
// months from 0, so 2020-01 becomes 120 and 0. timegm takes the fields as UTC, where mktime would
// apply the local zone. Milliseconds are read but dropped. Match the stamp against the expected
// format before calling this.
std::time_t parseUtc(const std::string& stamp) {
    std::tm utc{};
    int millis = 0;
    std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                &utc.tm_min, &utc.tm_sec, &millis);
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return timegm(&utc);
}

class RecordingAnalytics : public platform::Analytics {
public:
    void customEvent(std::string_view name) override { names.emplace_back(name); }
    // Holds copies, since the viewed text need not outlive the call.
    std::vector<std::string> names;
};

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() override { engine::prefs::setDataFolder(temp_.folder()); }
    void TearDown() override {
        platform::setAnalytics(nullptr);
        engine::prefs::setDataFolder({});
    }

    TempFolder temp_;
};

TEST_F(AnalyticsTest, DefaultSinkAppendsOneJsonLinePerEventInOrder) {
    const auto file = temp_.folder() / "analytics.jsonl";
    // This line must still come first afterwards, which shows that the sink appends rather than
    // truncates.
    prefs_test::writeBytes(file, "{\"event\":\"EarlierRun\",\"time\":\"2020-01-01T00:00:00.000Z\"}\n");
    // Quotes, backslashes, non-ASCII text and an empty name must all come back unchanged through
    // the JSON escaping.
    const std::vector<std::string> names = {"CompleteLevel3", "say \"hi\" \\ back\\", "Ünïcode ✓", ""};
    {
        // A zone far from UTC, so a local time in the file would stand out.
        prefs_test::ScopedEnv zone("TZ", "<+0530>-05:30");
        ::tzset();
        for (const auto& name : names) platform::analytics().customEvent(name);
    }
    ::tzset();

    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), names.size() + 1);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "EarlierRun");
    const std::regex isoUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const auto event = nlohmann::json::parse(lines[i + 1]);
        ASSERT_EQ(event.size(), 2u);
        EXPECT_EQ(event.at("event"), names[i]);
        const std::string time = event.at("time");
        ASSERT_TRUE(std::regex_match(time, isoUtc));
        // Ten minutes leaves room for a slow run, yet the zone above is 19800 seconds from UTC, so
        // local time stamped as UTC would fail.
        EXPECT_LT(std::abs(std::difftime(parseUtc(time), std::time(nullptr))), 600.0);
    }
}

TEST_F(AnalyticsTest, SubstituteReceivesEventsUntilReset) {
    RecordingAnalytics recording;
    platform::setAnalytics(&recording);
    platform::analytics().customEvent("StartLevel1");
    EXPECT_EQ(recording.names, std::vector<std::string>{"StartLevel1"});
    // With no file present, the event went to the substitute alone and not to both sinks.
    EXPECT_FALSE(std::filesystem::exists(temp_.folder() / "analytics.jsonl"));

    platform::setAnalytics(nullptr);
    platform::analytics().customEvent("StartLevel2");
    EXPECT_EQ(recording.names.size(), 1u);
    const auto lines = linesOf(temp_.folder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "StartLevel2");
}

TEST_F(AnalyticsTest, WriteFailureWarnsAndCarriesOn) {
    // The parent folder does not exist, so the write fails; the sink must log one warning with the
    // path instead of throwing.
    platform::JsonlAnalytics sink(temp_.folder() / "missing" / "analytics.jsonl");
    engine::log::Capture capture;
    EXPECT_NO_THROW(sink.customEvent("CompleteLevel1"));
    EXPECT_EQ(capture.lines(engine::log::Level::Warning).size(), 1u);
    EXPECT_TRUE(capture.contains("missing"));
}

}  // namespace
