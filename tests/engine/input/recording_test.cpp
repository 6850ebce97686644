/*
 * Checks that a recorded input session, played back, gives the same input state frame by frame.
 * One InputWorld writes a file of JSON lines while the test pushes events; later worlds read that
 * file with no events pushed, and what they show is compared exactly. The recording world lives in
 * an inner block, so it is gone before its file is replayed. Other tests write short files by hand
 * to check the header, the end of a replay and the refusal of bad lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/bindings.h"
#include "engine/input/input_recording.h"
#include "engine/log/log.h"
#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

// Everything a reader can ask, as one comparable line per frame.
std::string observe() {
    std::ostringstream out;
    out.precision(std::numeric_limits<float>::max_digits10);  // a replay must match to the bit
    // The session sets this name through the on-screen call, so it is listed by hand beside the
    // names taken from the default bindings.
    std::vector<std::string> names{"On Screen Only"};
    for (const auto& [name, sources] : Bindings::defaults().buttons) names.push_back(name);
    for (const auto& [name, sources] : Bindings::defaults().axes) names.push_back(name);
    for (const auto& n : names) {
        // Idle names are left out to keep the lines short. The three digits are held, pressed and
        // released: a button that went down in this frame reads "110".
        if (Input::getButton(n) || Input::getButtonDown(n) || Input::getButtonUp(n))
            out << n << ":" << Input::getButton(n) << Input::getButtonDown(n) << Input::getButtonUp(n) << " ";
        // Both values are tested because they can differ: a smoothed axis may still be moving when
        // its raw value is already 0.
        if (Input::getAxis(n) != 0 || Input::getAxisRaw(n) != 0)
            out << n << "=" << Input::getAxis(n) << "/" << Input::getAxisRaw(n) << " ";
    }
    for (const Pointer& p : Input::pointers())
        out << "p" << p.id << "(" << p.position.x << "," << p.position.y << " d" << p.delta.x << "," << p.delta.y << " "
            << static_cast<int>(p.phase) << ") ";
    PointerSummary s = Input::pointerSummary();
    out << "summary " << s.down << s.held << s.up << " " << s.dragX << " pad " << Input::gamepadActive();
    return out.str();
}

// A short session using every kind of input, one action per frame.
const std::vector<std::function<void(VirtualGamepad&)>> kSession = {
    [](VirtualGamepad&) { pushKey(SDL_SCANCODE_W, true); },
    [](VirtualGamepad&) { pushKey(SDL_SCANCODE_D, true); },
    [](VirtualGamepad&) { pushMouseMotion(10, 10, 7, -3); },
    [](VirtualGamepad&) { pushKey(SDL_SCANCODE_W, false); },
    [](VirtualGamepad&) {
        // The finger keeps the id 11 through down, motion and up, so the three events belong to
        // one touch. Its coordinates are fractions of the window, as SDL gives them.
        pushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
        Input::setVirtualAxis("Joystick Move X", 0.3f);
    },
    [](VirtualGamepad&) { pushFinger(SDL_FINGERMOTION, 11, 0.3f, 0.5f); },
    [](VirtualGamepad&) {
        pushFinger(SDL_FINGERUP, 11, 0.3f, 0.5f);
        Input::setVirtualButton("On Screen Only", true);
    },
    [](VirtualGamepad& pad) { pad.setButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); },
    [](VirtualGamepad& pad) { pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, -20000); },
    [](VirtualGamepad& pad) { pad.setButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false); },
    [](VirtualGamepad&) {
        // Puts the held key and both on-screen values back, so the frames after the session show
        // the axes settling.
        pushKey(SDL_SCANCODE_D, false);
        Input::setVirtualButton("On Screen Only", false);
        Input::setVirtualAxis("Joystick Move X", 0);
    },
    [](VirtualGamepad&) { pushMouseButton(SDL_BUTTON_LEFT, true, 50, 60); },
    [](VirtualGamepad&) { pushMouseButton(SDL_BUTTON_LEFT, false, 50, 60); },
    [](VirtualGamepad&) {},
};

std::vector<std::string> replay(const std::filesystem::path& file, int frames) {
    InputSystemOptions options;
    options.replayFile = file;
    InputWorld w({}, options);
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        w.step();
        // The replay must last as long as the recording. It counts as finished only on the step
        // after its last frame, so this holds for the last one too.
        EXPECT_FALSE(Input::replayFinished()) << "frame " << i;
        seen.push_back(observe());
    }
    return seen;
}

TEST(Recording, AReplayDrivesTheRecordedNamedStateEveryTime) {
    auto file = std::filesystem::path(testing::TempDir()) / "input-session.jsonl";
    std::vector<std::string> recorded;
    {
        SdlEvents sdl;
        InputSystemOptions options;
        options.recordFile = file;
        InputWorld w({}, options);
        VirtualGamepad pad;
        for (const auto& act : kSession) {
            // Acting before the step lets that same step pick up the input, so line i of the
            // record shows the effect of action i.
            act(pad);
            w.step();
            recorded.push_back(observe());
        }
        // Smoothing the keys leaves the axes moving after the last key is up.
        for (int i = 0; i < 20; ++i) {
            w.step();
            recorded.push_back(observe());
        }
    }
    // Index 2 is the mouse motion: 7 counts give 0.7, which a float prints with nine digits as
    // 0.699999988. Without this check, a recording that caught nothing would match an equally
    // empty replay.
    ASSERT_NE(recorded[2].find("Mouse X=0.699999988/0.699999988"), std::string::npos) << recorded[2];
    const int frames = static_cast<int>(recorded.size());
    EXPECT_EQ(replay(file, frames), recorded);
    // A second run from the same file shows that replaying neither changes it nor leaves state
    // behind.
    EXPECT_EQ(replay(file, frames), recorded);
}

// Walks along x by the smoothed Horizontal axis over each frame's real length.
class Walker : public Component {
public:
    // Multiplying by the frame's length makes the end position depend on both the axis and the
    // timing, so an error in either shows up.
    void onUpdate() override { transform().translate({Input::getAxis("Horizontal") * Time::unscaledDeltaTime(), 0, 0}); }
};

struct RunEnd {
    Vector3 position;
    double seconds;
};

// Forty frames of the measured lengths `measured(frame)`.
RunEnd walk(InputWorld& w, const std::function<double(int)>& measured, const std::function<void(int)>& act) {
    Object& walker = w.headless.create("Walker");
    walker.addComponent<Walker>();
    for (int i = 0; i < 40; ++i) {
        act(i);
        // frameStep takes the measured length and returns the one to run. During a replay it has
        // to give back the recorded length, whatever was measured.
        w.headless.world().frame(w.input->frameStep(measured(i)));
    }
    return {walker.transform().position(), w.headless.world().clock().unscaledTime};
}

TEST(Recording, AReplayOfAVaryingFrameRateEndsInTheSameState) {
    auto file = std::filesystem::path(testing::TempDir()) / "input-varying.jsonl";
    RunEnd recorded;
    {
        SdlEvents sdl;
        InputSystemOptions options;
        options.recordFile = file;
        InputWorld w({}, options);
        // Between 8 and 38 ms a frame, as a busy desktop gives.
        const auto varying = [](int frame) { return 0.008 + 0.0075 * (frame * 7 % 5); };
        // The measured lengths cycle through 8, 23, 38, 15.5 and 30.5 ms. D goes down in frame 0
        // and up in frame 25, which leaves 15 frames for the axis to fall back.
        recorded = walk(w, varying, [](int frame) {
            if (frame == 0 || frame == 25) pushKey(SDL_SCANCODE_D, frame == 0);
        });
    }
    // Two walkers that never moved would also agree, so the recorded one must have covered some
    // distance.
    ASSERT_GT(recorded.position.x, 0.5f);
    InputSystemOptions options;
    options.replayFile = file;
    InputWorld w({}, options);
    // Measures a steady 1/60 second and presses nothing. Run at these lengths, 40 frames would
    // take about 0.67 seconds, while the recording's measured lengths add up to 0.92.
    const RunEnd replayed = walk(w, [](int) { return 1.0 / 60; }, [](int) {});
    // Compared exactly, with no tolerance, since the replay repeats the same arithmetic on the
    // same numbers.
    EXPECT_EQ(replayed.position, recorded.position);
    EXPECT_EQ(replayed.seconds, recorded.seconds);
}

TEST(Recording, AFileThatIsNoRecordingSaysWhy) {
    const std::filesystem::path folder = testing::TempDir();
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {
        {folder / "no-such-recording.jsonl", "cannot read"},
        {writeFile(folder, "input-empty.jsonl", ""), "is empty"},
        {writeFile(folder, "input-other.jsonl", "{\"format\":\"something else\"}\n{}\n"), "is not an input recording"},
    };
    for (const Case& c : cases) {
        InputSystemOptions options;
        options.replayFile = c.file;
        InputWorld w({}, options);
        EXPECT_NE(w.input->replayError().find(c.reason), std::string::npos) << c.file << ": " << w.input->replayError();
    }
    // With no replay asked for, the error stays empty, so a text there means that a replay failed.
    InputWorld plain;
    EXPECT_EQ(plain.input->replayError(), "");
}

TEST(Recording, TheEndOfAReplayIsReportedAndReleasesEverything) {
    auto file = writeFile(testing::TempDir(), "input-short.jsonl",
                          "{\"format\":\"fps-input\",\"version\":1}\n"
                          "{\"buttons\":[\"Jump\"]}\n"
                          "{\"buttons\":[\"Jump\"],\"axes\":{\"Horizontal\":[0.5,1]}}\n");
    InputSystemOptions options;
    options.replayFile = file;
    options.quitAtReplayEnd = true;
    InputWorld w({}, options);
    // Plays both frames of the file. In the second, the axis pair holds the smoothed value 0.5 and
    // then the raw value 1.
    w.step(2);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
    EXPECT_FALSE(Input::replayFinished());
    EXPECT_FALSE(Input::quitRequested());
    // This step finds no frame left. Jump must read as released and the axis as 0, so nothing
    // stays held after the replay.
    w.step();
    EXPECT_TRUE(Input::replayFinished());
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST(Recording, ADamagedLineEndsTheReplayThere) {
    // The third line is the bad one: its pointer has four values, where a full entry has six. The
    // valid line after it is never played.
    auto file = writeFile(testing::TempDir(), "input-damaged.jsonl",
                          "{\"format\":\"fps-input\",\"version\":1}\n"
                          "{\"buttons\":[\"Fire\"]}\n"
                          "{\"pointers\":[[0,1,2,3]]}\n"
                          "{\"buttons\":[\"Fire\"]}\n");
    log::Capture log;
    InputSystemOptions options;
    options.replayFile = file;
    InputWorld w({}, options);
    EXPECT_TRUE(log.contains("input-damaged.jsonl:3")) << "names the line";
    w.step();
    EXPECT_TRUE(Input::getButton("Fire"));
    w.step();
    EXPECT_TRUE(Input::replayFinished());
}

// A recording is a file from outside: every line that is not a frame of ours is refused with its reason.
TEST(Recording, HostileLinesAreRefusedWithTheirReason) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The two large numbers fail at different points: 1e39 fits in a double but not in a float,
    // while 1e400 is too large even for a double and already fails in the JSON parser.
    const Case cases[] = {
        {R"({"pointers": [[99999999999, 1, 2, 3, 4, "began"]]})", "pointer id: 99999999999 is out of range for int"},
        {R"({"axes": {"Turn": [1e39, 0]}})", "1e+39 does not fit in a float"},
        {R"({"axes": {"Turn": [0, 1e400]}})", "number overflow parsing '1e400'"},
        {R"({"buttons": ["Fire"], "buttons": ["Jump"]})", "duplicate key 'buttons'"},
        {R"({"buttons": )" + std::string(300, '[') + std::string(300, ']') + "}", "nested deeper than 256 levels"},
        {R"({"pointers": [[0, 1, 2, 3, 4, "hovering"]]})", "unknown pointer phase 'hovering'"},
        {R"({"buttons": [7]})", "'buttons': expected button name, got int"},
        {R"({"keys": []})", "unknown key 'keys'"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        InputFrame frame;
        std::string error;
        // Every row has an error text, so each line must be refused. A row with an empty text
        // would expect its line to be accepted.
        EXPECT_EQ(decodeInputFrame(c.line, frame, error), c.error.empty()) << c.line.substr(0, 60);
        EXPECT_EQ(error, c.error) << c.line.substr(0, 60);
    }
    std::string crowd = R"({"buttons": [)";
    // Builds 65 names, one more than the limit. Each is followed by a comma, and the last comma is
    // overwritten with the closing bracket.
    for (int i = 0; i < 65; ++i) crowd += R"("b)" + std::to_string(i) + R"(",)";
    crowd.back() = ']';
    InputFrame frame;
    std::string error;
    EXPECT_FALSE(decodeInputFrame(crowd + "}", frame, error));
    EXPECT_EQ(error, "'buttons': more than 64 entries");
}

TEST(Recording, AReplayFileThatIsNoFileIsReportedAndReplaysNothing) {
    // An endless device, a directory and a missing path. The first must be refused without reading
    // it to its end, which would never come.
    for (const char* file : {"/dev/zero", "/", "/nonexistent/input.jsonl"}) {
        InputReplayer replayer(file);
        // Finished straight after construction, before any frame is asked for.
        EXPECT_TRUE(replayer.finished()) << file;
        EXPECT_NE(replayer.error().find(file), std::string::npos) << replayer.error();
    }
}

TEST(Recording, OnScreenControlsDoNotLeakIntoAReplay) {
    auto file = writeFile(testing::TempDir(), "input-idle.jsonl", "{\"format\":\"fps-input\",\"version\":1}\n{}\n{}\n");
    InputSystemOptions options;
    options.replayFile = file;
    InputWorld w({}, options);
    // Both on-screen inputs are set before the two empty frames are played, and neither may show,
    // since a replay takes its state from the file alone.
    Input::setVirtualButton("Fire", true);
    Input::injectPointer(1, {3, 3}, PointerPhase::Began);
    w.step(2);
    EXPECT_FALSE(Input::getButton("Fire"));
    EXPECT_TRUE(Input::pointers().empty());
}

}  // namespace
