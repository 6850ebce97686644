// The game itself, run as a player starts it: GamePlay in each environment,
// replayed from a recording so the windowed frame is the same every time, looks
// like its reference image; and the same run headless stays within a phone's
// draw calls.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "tests/engine/render/gl_image.h"

namespace {

const std::filesystem::path kFps = FPS_EXECUTABLE;
const std::filesystem::path kReplay = std::filesystem::path(FPS_APP_TEST_DIR) / "replays" / "stand_150_frames.jsonl";
const std::filesystem::path kReferences = std::filesystem::path(FPS_APP_TEST_DIR) / "reference";
const std::filesystem::path kOutput = FPS_APP_TEST_OUTPUT_DIR;
constexpr int kPhoneDrawCalls = 200;  // shadow pass included

// Runs the game on `level` (odd levels are Env1, even ones Env2) with these options; its printout.
std::string runGame(int level, const std::string& options) {
    const std::filesystem::path prefs = kOutput / ("pictures-prefs-" + std::to_string(level) + ".json");
    std::ofstream(prefs) << R"({"version": 1, "values": {"CurrentLevel": {"int": )" << level << "}}}";
    const std::string command = kFps.string() + " --scene GamePlay --seed 1 --prefs " + prefs.string() +
                                " --input " + kReplay.string() + " " + options + " 2>&1";
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    return out;
}

struct Environment {
    int level;
    const char* name;
};

class GameplayPictures : public testing::TestWithParam<Environment> {};

TEST_P(GameplayPictures, TheLevelLooksLikeItsReferenceImage) {
    const Environment& env = GetParam();
    const std::filesystem::path actual = kOutput / ("gameplay_" + std::string(env.name) + ".png");
    const std::filesystem::path reference = kReferences / ("gameplay_" + std::string(env.name) + ".png");
    const std::string out = runGame(env.level, "--width 640 --height 360 --screenshot " + actual.string());
    ASSERT_NE(out.find("frames=151"), std::string::npos) << out;
    if (render_test::writeReferenceIfAsked(actual, reference)) GTEST_SKIP() << "reference written to " << reference;
    render_test::expectLikeTheReference(actual, reference);
}

TEST_P(GameplayPictures, AFrameStaysWithinAPhonesDrawCalls) {
    const std::string out = runGame(GetParam().level, "--headless --draw-stats");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("max_draw_calls=(\\d+) shadow_draw_calls=([\\d.]+)"))) << out;
    EXPECT_LE(std::stoi(m[1]), kPhoneDrawCalls) << out;
    EXPECT_GT(std::stod(m[2]), 0) << "the sun's shadows are drawn: " << out;
}

INSTANTIATE_TEST_SUITE_P(Environments, GameplayPictures,
                         testing::Values(Environment{1, "env1"}, Environment{2, "env2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
