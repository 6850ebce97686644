/*
 * Checks how the JSON file of input bindings is read and what applies when it cannot be used.
 * Damaged texts and a missing file go through a whole InputWorld, which must log the problem and
 * fall back to the built-in bindings. The shipped file and a small sample are loaded directly and
 * compared with expected values. Where the log matters, its capture is declared before the loading
 * starts, since messages written earlier would be missed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/content_root.h"
#include "engine/input/bindings.h"
#include "engine/log/log.h"
#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

struct DamageCase {
    const char* label;
    const char* text;
    const char* problem;  // what the log line must say
};

// Each text breaks one rule, and the expected part of the message says where: "Mouse Lef" is one
// letter short and is reported under its button's name. In the last row the "buttons" section is
// valid, so only "keys" can be the cause.
const DamageCase kDamage[] = {
    {"cut short", R"({"buttons": {"Fire": ["Mouse Left")", "malformed JSON"},
    {"not an object", R"(["Fire"])", "expected an object"},
    {"unknown key", R"({"buttons": {"Fire": ["Mouse Lef"]}})", "buttons 'Fire': unknown input 'Mouse Lef'"},
    {"unknown pad button", R"({"buttons": {"Fire": ["Gamepad trigger"]}})", "unknown input 'Gamepad trigger'"},
    {"not a list", R"({"buttons": {"Fire": "Mouse Left"}})", "buttons 'Fire': expected a list"},
    {"unknown axis field", R"({"axes": {"Turn": [{"mouse": "X", "speed": 2}]}})", "axes 'Turn' 'speed': unknown field"},
    {"two kinds", R"({"axes": {"Turn": [{"mouse": "X", "gamepad": "leftx"}]}})", "needs exactly one of"},
    {"bad number", R"({"axes": {"Turn": [{"gamepad": "leftx", "deadZone": "big"}]}})", "'deadZone': expected float, got string"},
    {"unknown section", R"({"buttons": {}, "keys": {}})", "unknown section 'keys'"},
};

TEST(Bindings, ADamagedFileIsReportedAndTheBuiltInBindingsApply) {
    for (const DamageCase& c : kDamage) {
        // All rows share the same checks, so this adds the row's label to any failure.
        SCOPED_TRACE(c.label);
        SdlEvents sdl;
        log::Capture log;
        InputWorld w(c.text);
        // Guards the index on the next line. It also ends the whole test, so the rows after a
        // failing one do not run.
        ASSERT_EQ(log.lines(log::Level::Error).size(), 1u);
        const std::string line = log.lines(log::Level::Error)[0];
        EXPECT_NE(line.find("bindings.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("built-in"), std::string::npos) << line;
        // The defaults replace the file as a whole. Valid parts of a damaged file are not merged
        // in.
        EXPECT_EQ(w.input->bindings(), Bindings::defaults());
        // Pressing a key shows that the fallback is in use and not merely stored: Space has to act
        // as "Jump".
        pushKey(SDL_SCANCODE_SPACE, true);
        w.step();
        EXPECT_TRUE(Input::getButton("Jump"));
    }
}

TEST(Bindings, AMissingFileIsReportedToo) {
    log::Capture log;
    InputSystemOptions options;
    options.bindingsFile = "/nonexistent/bindings.json";
    InputWorld w({}, options);
    EXPECT_TRUE(log.contains("file not found"));
    EXPECT_EQ(w.input->bindings(), Bindings::defaults());
}

TEST(Bindings, TheShippedFileLoadsCleanAndBindsTheGamesVocabulary) {
    log::Capture log;
    Bindings shipped = loadBindings(defaultBindingsFile());
    EXPECT_TRUE(log.lines(log::Level::Error).empty());
    // Ties the two copies together, so a change to the shipped file needs the same change in the
    // built-in bindings, and the other way round.
    EXPECT_EQ(shipped, Bindings::defaults()) << "the built-in copy is the shipped file";

    // Needs both an entry of that name and at least one source in it, so a name with an empty list
    // counts as unbound. It is generic because it serves buttons and axes alike.
    auto bound = [](const auto& table, std::string_view name) {
        return std::any_of(table.begin(), table.end(),
                           [&](const auto& entry) { return entry.first == name && !entry.second.empty(); });
    };
    // The comparison above would still pass if a name vanished from both copies; this list catches
    // that.
    for (const char* name : {"Fire",
                             "Zoom",
                             "Reload",
                             "Fire Mode",
                             "Jump",
                             "Crouch",
                             "Prone",
                             "Sprint",
                             "Lean Left",
                             "Lean Right",
                             "Use",
                             "Toggle Camera",
                             "Throw Grenade",
                             "Melee Attack",
                             "Toggle Flashlight",
                             "Holster Weapon",
                             "Drop Weapon",
                             "Bullet Time",
                             "Toggle Deadzone Aiming",
                             "Help",
                             "Main Menu",
                             "Pause",
                             "Select Next Weapon",
                             "Select Previous Weapon",
                             "Select Next Grenade",
                             "Select Weapon 5",
                             "Forward",
                             "Back",
                             "Left",
                             "Right"})
        EXPECT_TRUE(bound(shipped.buttons, name)) << name;
    for (const char* name : {"Mouse X", "Mouse Y", "Mouse Scroll Wheel", "Joystick Move X", "Joystick Move Y",
                             "Joystick Look X", "Joystick Look Y", "Xbox R Trigger", "Xbox L Trigger", "Xbox Dpad X",
                             "Xbox Dpad Y", "Horizontal", "Vertical"})
        EXPECT_TRUE(bound(shipped.axes, name)) << name;
}

TEST(Bindings, InputNamesCoverKeysMouseAndGamepad) {
    std::string error;
    // Covers a named key, a mouse button, a pad button and a key named by its symbol. The first
    // axis has only a positive side, and the second is read from the mouse.
    auto parsed = Bindings::parse(R"({"buttons": {"A": ["Left Shift", "Mouse X2", "Gamepad dpleft", "["]},
        "axes": {"B": [{"positive": "Gamepad y", "invert": true, "snap": true}, {"mouse": "Scroll Wheel"}]}})",
                                  error);
    // Stops before the result is dereferenced, and prints the parser's reason.
    ASSERT_TRUE(parsed) << error;
    using D = InputSource::Device;
    // Compares the whole list, so the sources must also keep the order in which the text names
    // them.
    EXPECT_EQ(parsed->buttons[0].second, (std::vector<InputSource>{{D::Key, SDL_SCANCODE_LSHIFT},
                                                                   {D::MouseButton, SDL_BUTTON_X2},
                                                                   {D::GamepadButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                                   {D::Key, SDL_SCANCODE_LEFTBRACKET}}));
    const auto& axis = parsed->axes[0].second;
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_EQ(axis[0].positive, (InputSource{D::GamepadButton, SDL_CONTROLLER_BUTTON_Y}));
    // A side left out of the text stays empty and tests as false.
    EXPECT_FALSE(axis[0].negative);
    EXPECT_TRUE(axis[0].invert && axis[0].snap);
    // The kind follows from the key that is present, here "mouse".
    EXPECT_EQ(axis[1].kind, AxisBinding::Kind::Mouse);
    EXPECT_EQ(axis[1].mouseAxis, MouseAxis::ScrollWheel);
}

}  // namespace
