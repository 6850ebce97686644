/*
 * Turns JSON bindings text into a Bindings value, or into an error that says which entry is at
 * fault. Loading a file reads its text and passes it to Bindings::parse, which checks the top
 * level and then hands each section to a Reader; this walks the names, their lists and the fields
 * of each entry. Each step returns false on a problem, and that result travels straight back up,
 * so a half-read Bindings never reaches the caller. Where a file can't be used, loadBindings falls
 * back on the text built into the program, which goes through the same parser.
 */
#include "engine/input/bindings.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/content/content_root.h"
#include "engine/content/json_document.h"
#include "engine/content/json_values.h"
#include "engine/core/file_read.h"
#include "engine/log/log.h"

namespace engine {

namespace detail {
// The shipped bindings file as it was when the game was built (generated from content/input/bindings.json).
extern const char* const kBuiltInBindings;
}  // namespace detail

namespace {

using nlohmann::json;

struct MouseButtonName {
    std::string_view name;
    int button;
};
// Matched exactly, capitals and space included, before gamepad and key names are tried.
constexpr MouseButtonName kMouseButtons[] = {{"Mouse Left", SDL_BUTTON_LEFT},
                                             {"Mouse Middle", SDL_BUTTON_MIDDLE},
                                             {"Mouse Right", SDL_BUTTON_RIGHT},
                                             {"Mouse X1", SDL_BUTTON_X1},
                                             {"Mouse X2", SDL_BUTTON_X2}};
constexpr std::string_view kGamepadPrefix = "Gamepad ";

// A name is tried as a mouse button, then as a gamepad button, then as a key. With "Gamepad a" the
// first 8 characters are skipped and SDL is asked for "a". A name with that prefix never falls
// through to the keys, so a misspelt gamepad button gives nothing here.
std::optional<InputSource> parseSource(const std::string& name) {
    for (const auto& m : kMouseButtons)
        if (name == m.name) return InputSource{InputSource::Device::MouseButton, m.button};
    if (name.starts_with(kGamepadPrefix)) {
        auto button = SDL_GameControllerGetButtonFromString(name.c_str() + kGamepadPrefix.size());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
        return InputSource{InputSource::Device::GamepadButton, button};
    }
    SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return InputSource{InputSource::Device::Key, key};
}

// Reading stops at the first problem; `where` says which entry it was.
struct Reader {
    // Refers to the string of whoever called parse, so a Reader must not outlive that call's
    // arguments.
    std::string& error;

    // The result is false in every case, which lets a check record its problem and leave in one
    // return statement.
    bool fail(const std::string& where, const std::string& problem) {
        error = where + ": " + problem;
        return false;
    }

    // Leaves `out` alone unless the name is known.
    bool source(const json& value, const std::string& where, InputSource& out) {
        if (!value.is_string()) return fail(where, "expected an input name, got " + value.dump());
        auto parsed = parseSource(value.get<std::string>());
        if (!parsed) return fail(where, "unknown input '" + value.get<std::string>() + "'");
        out = *parsed;
        return true;
    }

    bool number(const json& value, const std::string& where, float& out) {
        std::string problem;
        auto v = readFloat(value, problem);
        if (!v) return fail(where, problem);
        out = *v;
        return true;
    }

    bool flag(const json& value, const std::string& where, bool& out) {
        if (!value.is_boolean()) return fail(where, "expected true or false, got " + value.dump());
        out = value.get<bool>();
        return true;
    }

    // Reads one field of an axis entry. Only "mouse" and "gamepad" set the kind; "positive" and
    // "negative" rely on the Buttons default of a fresh AxisBinding. Error places grow by the
    // field name: for the field "mouse" in an axis called Look the message starts with axes 'Look'
    // 'mouse'.
    bool axisField(const std::string& key, const json& value, const std::string& where, AxisBinding& a) {
        const std::string at = where + " '" + key + "'";
        if (key == "positive" || key == "negative") {
            InputSource s;
            if (!source(value, at, s)) return false;
            (key == "positive" ? a.positive : a.negative) = s;
            return true;
        }
        if (key == "mouse") {
            static const std::pair<std::string_view, MouseAxis> kAxes[] = {
                {"X", MouseAxis::X}, {"Y", MouseAxis::Y}, {"Scroll Wheel", MouseAxis::ScrollWheel}};
            // A value that isn't a string matches no row and so ends in the same error as an
            // unknown name.
            for (const auto& [name, axis] : kAxes)
                if (value.is_string() && value.get<std::string>() == name) {
                    a.kind = AxisBinding::Kind::Mouse;
                    a.mouseAxis = axis;
                    return true;
                }
            return fail(at, "expected \"X\", \"Y\" or \"Scroll Wheel\", got " + value.dump());
        }
        if (key == "gamepad") {
            // A value that isn't a string becomes the invalid axis, so the type check and the name
            // check share one error, and get<std::string>() is not called on the wrong type, where
            // it would throw.
            auto axis = value.is_string() ? SDL_GameControllerGetAxisFromString(value.get<std::string>().c_str())
                                          : SDL_CONTROLLER_AXIS_INVALID;
            if (axis == SDL_CONTROLLER_AXIS_INVALID) return fail(at, "unknown gamepad axis " + value.dump());
            a.kind = AxisBinding::Kind::GamepadAxis;
            a.gamepadAxis = axis;
            return true;
        }
        if (key == "sensitivity") return number(value, at, a.sensitivity);
        if (key == "gravity") return number(value, at, a.gravity);
        if (key == "deadZone") return number(value, at, a.deadZone);
        if (key == "invert") return flag(value, at, a.invert);
        if (key == "snap") return flag(value, at, a.snap);
        return fail(at, "unknown field");
    }

    bool axis(const json& value, const std::string& where, AxisBinding& a) {
        if (!value.is_object()) return fail(where, "expected an object, got " + value.dump());
        // Each bool adds 0 or 1, and the two button directions count as one kind. "positive" with
        // "negative" gives 0 + 0 + 1 = 1 and passes; "mouse" with "positive" gives 2 and an empty
        // object 0, and both are refused. This also keeps the fields from overwriting each other's
        // kind, whatever order they are read in.
        int kinds = value.contains("mouse") + value.contains("gamepad") +
                    (value.contains("positive") || value.contains("negative"));
        if (kinds != 1) return fail(where, "needs exactly one of \"positive\"/\"negative\", \"mouse\" or \"gamepad\"");
        for (const auto& [key, field] : value.items())
            if (!axisField(key, field, where, a)) return false;
        return true;
    }

    // Shared walk for both sections: `readOne` is the Reader method that fills one Entry, source
    // for buttons and axis for axes. A section that is absent counts as empty, not as an error.
    // Names are appended in the json object's key order, which is sorted, not in the order of the
    // file. On failure `out` may already hold earlier names.
    template <class Entry, class ReadOne>
    bool section(const json& root, const char* name, std::vector<std::pair<std::string, std::vector<Entry>>>& out,
                 ReadOne readOne) {
        if (!root.contains(name)) return true;
        // The contains check above has to come first: indexing a const json object with a key it
        // lacks is undefined.
        const json& table = root[name];
        if (!table.is_object()) return fail(name, "expected an object of names");
        for (const auto& [entryName, list] : table.items()) {
            const std::string where = std::string(name) + " '" + entryName + "'";
            if (!list.is_array()) return fail(where, "expected a list, got " + list.dump());
            // One default entry per list element, filled in place. An empty list still adds its
            // name, with nothing bound to it.
            std::vector<Entry> entries(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!(this->*readOne)(list[i], where, entries[i])) return false;
            out.emplace_back(entryName, std::move(entries));
        }
        return true;
    }
};

}  // namespace

std::optional<Bindings> Bindings::parse(std::string_view text, std::string& error) {
    std::optional<json> parsed = parseJsonDocument(text, error);
    if (!parsed) return std::nullopt;
    const json& root = *parsed;
    if (!root.is_object()) {
        error = "expected an object with \"buttons\" and \"axes\"";
        return std::nullopt;
    }
    // An unknown top-level key is an error, so a misspelt section name is reported instead of
    // silently leaving its bindings out. The "_doc" value is not looked at.
    for (const auto& [key, value] : root.items())
        if (key != "_doc" && key != "buttons" && key != "axes") {
            error = "unknown section '" + key + "'";
            return std::nullopt;
        }
    Bindings b;
    Reader reader{error};
    if (!reader.section(root, "buttons", b.buttons, &Reader::source)) return std::nullopt;
    if (!reader.section(root, "axes", b.axes, &Reader::axis)) return std::nullopt;
    return b;
}

// Parsed once, on the first call; later calls return the same object, which lives until the
// program exits. If the built-in text fails to parse, the result is an empty Bindings, so callers
// get a valid reference either way.
const Bindings& Bindings::defaults() {
    static const Bindings builtIn = [] {
        std::string error;
        auto parsed = parse(detail::kBuiltInBindings, error);
        if (!parsed) log::error("the built-in input bindings are damaged (", error, "); nothing is bound");
        return parsed.value_or(Bindings{});
    }();
    return builtIn;
}

std::filesystem::path defaultBindingsFile() { return contentRoot() / "input" / "bindings.json"; }

std::optional<Bindings> readBindingsFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error)) return std::nullopt;
    return Bindings::parse(text, error);
}

// Has no failure result: the reason goes to the log and the caller receives a copy of the
// defaults. Use readBindingsFile where the caller has to know that the file was bad.
Bindings loadBindings(const std::filesystem::path& file) {
    std::string error;
    auto read = readBindingsFile(file, error);
    if (!read) {
        log::error(contentLabel(file), ": ", error, "; using the built-in input bindings");
        return Bindings::defaults();
    }
    return *read;
}

}  // namespace engine
