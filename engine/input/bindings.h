#pragma once
// Which device inputs feed each button and axis name. Read from
// content/input/bindings.json; the file's "_doc" string describes the format.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One physical key or button. Keys are the physical position's scan code, so
// the movement keys stay under the same fingers on every keyboard layout.
struct InputSource {
    enum class Device { Key, MouseButton, GamepadButton };
    Device device = Device::Key;
    int code = 0;
    bool operator==(const InputSource&) const = default;
};

enum class MouseAxis { X, Y, ScrollWheel };

struct AxisBinding {
    enum class Kind { Buttons, Mouse, GamepadAxis };
    Kind kind = Kind::Buttons;
    std::optional<InputSource> positive;  // Buttons: either may be missing
    std::optional<InputSource> negative;
    MouseAxis mouseAxis = MouseAxis::X;  // Mouse
    int gamepadAxis = 0;                 // GamepadAxis: the game-controller axis
    // Buttons: units per second towards the pressed direction; analog: a scale.
    float sensitivity = 1;
    float gravity = 0;   // Buttons: units per second back to 0 when released
    float deadZone = 0;  // GamepadAxis: |value| below this reads 0 (stick noise)
    bool invert = false;
    bool snap = false;  // Buttons: reversing direction starts from 0
    bool operator==(const AxisBinding&) const = default;
};

struct Bindings {
    std::vector<std::pair<std::string, std::vector<InputSource>>> buttons;
    std::vector<std::pair<std::string, std::vector<AxisBinding>>> axes;
    bool operator==(const Bindings&) const = default;

    // The desktop and gamepad bindings the game ships with.
    static const Bindings& defaults();
    // Null with `error` naming the entry at fault.
    static std::optional<Bindings> parse(std::string_view json, std::string& error);
};

// The bindings in `file`, or nothing with `error` saying what is wrong with it.
std::optional<Bindings> readBindingsFile(const std::filesystem::path& file, std::string& error);
// The bindings in `file`; a missing or damaged file is reported in the log and
// the built-in defaults are used instead.
Bindings loadBindings(const std::filesystem::path& file);
// content/input/bindings.json under the content root.
std::filesystem::path defaultBindingsFile();

}  // namespace engine
