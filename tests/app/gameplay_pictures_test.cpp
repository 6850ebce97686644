// The game itself, run as a player starts it: GamePlay in each environment,
// replayed from a recording so the windowed frame is the same every time, looks
// like its reference image; the same run headless stays within a phone's draw
// calls; and the player's automatic gun fired at a wall shows its bullet marks and
// a tracer on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "tests/engine/render/gl_image.h"

namespace {

const std::filesystem::path kFps = FPS_EXECUTABLE;
const std::filesystem::path kReplays = std::filesystem::path(FPS_APP_TEST_DIR) / "replays";
const std::filesystem::path kStand = kReplays / "stand_150_frames.jsonl";
const std::filesystem::path kReferences = std::filesystem::path(FPS_APP_TEST_DIR) / "reference";
const std::filesystem::path kOutput = FPS_APP_TEST_OUTPUT_DIR;
constexpr int kPhoneDrawCalls = 200;  // shadow pass included

// Runs the game on `level` (odd levels are Env1, even ones Env2) through the replay with these options;
// its printout.
std::string runGame(int level, const std::filesystem::path& replay, const std::string& options) {
    const std::filesystem::path prefs = kOutput / ("pictures-prefs-" + std::to_string(level) + ".json");
    std::ofstream(prefs) << R"({"version": 1, "values": {"CurrentLevel": {"int": )" << level << "}}}";
    const std::string command = kFps.string() + " --scene GamePlay --seed 1 --prefs " + prefs.string() +
                                " --input " + replay.string() + " " + options + " 2>&1";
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
    const std::string out = runGame(env.level, kStand, "--width 640 --height 360 --screenshot " + actual.string());
    ASSERT_NE(out.find("frames=151"), std::string::npos) << out;
    if (render_test::writeReferenceIfAsked(actual, reference)) GTEST_SKIP() << "reference written to " << reference;
    render_test::expectLikeTheReference(actual, reference);
}

TEST_P(GameplayPictures, AFrameStaysWithinAPhonesDrawCalls) {
    const std::string out = runGame(GetParam().level, kStand, "--headless --draw-stats");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("max_draw_calls=(\\d+) shadow_draw_calls=([\\d.]+)"))) << out;
    EXPECT_LE(std::stoi(m[1]), kPhoneDrawCalls) << out;
    EXPECT_GT(std::stod(m[2]), 0) << "the sun's shadows are drawn: " << out;
}

INSTANTIATE_TEST_SUITE_P(Environments, GameplayPictures,
                         testing::Values(Environment{1, "env1"}, Environment{2, "env2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share of a box's pixels that differ from the reference as the whole-frame comparison counts them.
double differingShare(const std::filesystem::path& actualFile, const std::filesystem::path& referenceFile, int x0,
                      int y0, int w, int h) {
    const render_test::Image actual = render_test::Image::read(actualFile);
    const render_test::Image reference = render_test::Image::read(referenceFile);
    int differing = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * actual.width + x) * 4;
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual.rgba[i + c] - reference.rgba[i + c]));
            if (worst > 24) ++differing;
        }
    return static_cast<double>(differing) / (w * h);
}

// A burst of the Carbon into a guard house's wall, then one more shot: the frame after it shows the
// holes of the burst and the last shot's tracer between the muzzle and the wall.
TEST(GameplayFiring, AnAutomaticGunFiredAtAWallLooksLikeItsReferenceImage) {
    const std::filesystem::path actual = kOutput / "gameplay_env1_fire_at_wall.png";
    const std::filesystem::path reference = kReferences / "gameplay_env1_fire_at_wall.png";
    const std::string out = runGame(1, kReplays / "fire_at_wall_258_frames.jsonl",
                                    "--width 640 --height 360 --screenshot " + actual.string());
    ASSERT_NE(out.find("frames=259"), std::string::npos) << out;
    if (render_test::writeReferenceIfAsked(actual, reference)) GTEST_SKIP() << "reference written to " << reference;
    render_test::expectLikeTheReference(actual, reference);
    // Small against the frame, so looked at on their own: the holes left of the sights, the tracer below them.
    EXPECT_LT(differingShare(actual, reference, 285, 143, 30, 37), 0.01) << "the bullet marks";
    EXPECT_LT(differingShare(actual, reference, 322, 185, 38, 25), 0.01) << "the tracer";
}

}  // namespace
