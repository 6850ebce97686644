// The scripted player through the executable, headless: it wins story levels 1 and 2, holds out three
// survival waves, loses a level whose soldiers are made deadly, and a seed, a level and a starting preference file give the same
// event log and final preferences every time, also when its recorded inputs are replayed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFps = FPS_EXECUTABLE;
const std::filesystem::path kContent = FPS_CONTENT_DIR;
const std::filesystem::path kOutput = FPS_APP_TEST_OUTPUT_DIR;
// From measuring: level 1 falls in under two minutes of play, level 2 within five with a death or two;
// in survival it clears wave 3 in one life in about half of fifteen-minute matches.
constexpr int kStoryLimitSeconds = 900;

struct Played {
    std::string out;
    std::vector<std::string> events;
    std::string finalPrefs;
};

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run of the game on a fresh preference file; `name` keeps the runs' files apart.
Played play(const std::string& name, const std::string& options) {
    const std::filesystem::path prefs = kOutput / ("autoplay-" + name + "-prefs.json");
    std::filesystem::remove(prefs);
    const std::string command = kFps.string() + " --headless --prefs " + prefs.string() + " " + options + " 2>&1";
    Played run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) run.out += buffer;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("event ", 0) == 0) run.events.push_back(line);
    run.finalPrefs = slurp(prefs);
    return run;
}

bool has(const Played& run, const std::string& event) {
    for (const std::string& line : run.events)
        if (line.find(event) != std::string::npos) return true;
    return false;
}

class StoryLevel : public ::testing::TestWithParam<int> {};

TEST_P(StoryLevel, TheScriptedPlayerWinsIt) {
    const int level = GetParam();
    const Played run = play("win" + std::to_string(level), "--autoplay --seed 1 --level " + std::to_string(level) +
                                                            " --seconds " + std::to_string(kStoryLimitSeconds));
    EXPECT_TRUE(has(run, "level: complete")) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_TRUE(has(run, "level: soldier killed"));
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryLevel, ::testing::Values(1, 2));

// A match is the whole game's chance: any small change to the game deals it anew, so the scripted
// player gets up to eight matches of fifteen minutes to hold out once. It does in about half of them
// (seven of seeds 1-12 when this was written), so all eight fail about once in 250 changes of the game.
TEST(Autoplay, ItHoldsOutThreeSurvivalWaves) {
    std::string tail;
    bool heldOut = false;
    for (int seed = 1; seed <= 8; ++seed) {
        const Played run = play("survival" + std::to_string(seed),
                                "--autoplay --seed " + std::to_string(seed) + " --mode survival --seconds 900");
        heldOut = has(run, "wave 3 cleared");
        if (heldOut) break;
        tail += run.out.substr(run.out.size() > 1000 ? run.out.size() - 1000 : 0);
    }
    EXPECT_TRUE(heldOut) << tail;
}

TEST(Autoplay, OneSeedPlaysTheSameMatchTwiceAndItsRecordingReplaysIt) {
    const std::filesystem::path recording = kOutput / "autoplay-recorded.jsonl";
    const std::string match = "--seed 5 --level 1 --seconds 120";
    const Played first = play("first", "--autoplay " + match + " --record " + recording.string());
    const Played second = play("second", "--autoplay " + match);
    ASSERT_GT(first.events.size(), 5u) << first.out;
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.finalPrefs, second.finalPrefs);
    EXPECT_NE(first.finalPrefs.find("TotalCoins"), std::string::npos) << "the win was paid and saved";

    const Played replayed = play("replayed", "--scene GamePlay --seed 5 --level 1 --input " + recording.string());
    EXPECT_EQ(replayed.events, first.events);
}

TEST(Autoplay, SoldiersMadeDeadlyBeatIt) {
    const std::filesystem::path content = kOutput / "autoplay-deadly-content";
    std::filesystem::remove_all(content);
    std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
    // Deadly: every round kills, and they open fire as far as they see.
    for (const char* type : {"SoldierDesert", "SoldierWoodland"}) {
        const std::filesystem::path file = content / "resources/Soldiers" / (std::string(type) + ".json");
        const std::string text = std::regex_replace(slurp(file), std::regex("\"damage\": [0-9.]+"), "\"damage\": 400");
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path shared = content / "resources/Soldiers/ArmedSoldier.json";
    const std::string armed = std::regex_replace(slurp(shared), std::regex("\"eyeHeight\": 1.6,"),
                                                 "\"eyeHeight\": 1.6, \"shootRange\": 60,");
    ASSERT_NE(armed.find("\"shootRange\": 60"), std::string::npos);
    std::ofstream(shared, std::ios::binary) << armed;
    const Played run = play("deadly", "--autoplay --seed 1 --level 1 --seconds 90 --content " + content.string());
    EXPECT_TRUE(has(run, "player hit:")) << "through the soldiers' real fire";
    EXPECT_TRUE(has(run, "level: failed"));
    EXPECT_FALSE(has(run, "level: complete"));
}

}  // namespace
