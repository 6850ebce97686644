/*
 * Writes the input of each frame as a line of JSON and plays such a file back. For recording, a
 * frame is captured from the shared input state, encoded and appended after a header line; for
 * replay, the whole file is read and decoded at construction, and the frames are then handed out
 * in order. Frames hold button and axis names, not device codes. What is at rest is left out when
 * encoding and comes back as the default when decoding, so the two sides must agree on those
 * defaults.
 */
#include "engine/input/input_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/content/json_document.h"
#include "engine/content/json_values.h"
#include "engine/core/file_read.h"
#include "engine/input/internal/input_state.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "fps-input";
constexpr int kVersion = 1;
// An hour of play at sixty frames a second is a few tens of megabytes.
constexpr std::uintmax_t kMaxRecordingBytes = 256u << 20;
// Indexed by the value of PointerPhase when writing, and the index is cast back when reading, so
// the order must match the enum and a new phase needs its name at the same position.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended"};

// The shortest decimal that reads back as the same float, so lines stay short ("0.05", not
// "0.05000000447034836") and a replay still gets every bit back.
double compact(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for the one strtod
    // needs.
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Pointer has no equality operator of its own; this compares exactly, with no tolerance.
bool samePointer(const Pointer& a, const Pointer& b) {
    return a.id == b.id && a.position == b.position && a.delta == b.delta && a.phase == b.phase;
}

}  // namespace

// Order counts in the lists, and the four-iterator form of std::equal also makes pointer lists of
// different lengths unequal.
bool InputFrame::operator==(const InputFrame& o) const {
    return heldButtons == o.heldButtons && axes == o.axes && gamepadActive == o.gamepadActive && touched == o.touched &&
           step == o.step &&
           std::equal(pointers.begin(), pointers.end(), o.pointers.begin(), o.pointers.end(), samePointer);
}

// Leaves `step` at its default, since the state read here is not asked for the frame's length; the
// caller has to fill it in for a replay to repeat the timing. Only held is kept of a button, not
// its down and up flags.
InputFrame captureInputFrame() {
    const detail::InputState& s = detail::inputState();
    InputFrame f;
    for (const auto& [name, button] : s.buttons)
        if (button.held) f.heldButtons.push_back(name);
    // Both values must be 0 for an axis to be dropped: one that has been released but is still
    // gliding back, say value 0.3 with raw 0, is kept.
    for (const auto& [name, axis] : s.axes)
        if (axis.value != 0 || axis.raw != 0) f.axes.push_back({name, axis.value, axis.raw});
    f.pointers = s.pointers;
    f.gamepadActive = s.gamepadActive;
    f.touched = s.touched;
    return f;
}

// An idle frame without a step becomes {}. With Fire held, Horizontal at 0.05 smoothed and 1 raw,
// and a step of 0.016, the line is
// {"axes":{"Horizontal":[0.05,1.0]},"buttons":["Fire"],"step":0.016}.
std::string encodeInputFrame(const InputFrame& f) {
    json line = json::object();
    if (f.step > 0) line["step"] = f.step;  // in full: the replay must advance by the very same amount
    if (!f.heldButtons.empty()) line["buttons"] = f.heldButtons;
    if (!f.axes.empty()) {
        json axes = json::object();
        for (const auto& a : f.axes) axes[a.name] = json::array({compact(a.value), compact(a.raw)});
        line["axes"] = std::move(axes);
    }
    if (!f.pointers.empty()) {
        // Each pointer is an array of six values without names, so their order here must stay the
        // same as the one FrameReader::pointer reads.
        json pointers = json::array();
        for (const Pointer& p : f.pointers)
            pointers.push_back(
                {p.id, p.position.x, p.position.y, p.delta.x, p.delta.y, kPhaseNames[static_cast<int>(p.phase)]});
        line["pointers"] = std::move(pointers);
    }
    if (f.gamepadActive) line["gamepad"] = true;
    if (f.touched) line["touched"] = true;
    return line.dump();
}

namespace {

// A frame line as the reader sees it: each value checked before it is kept.
struct FrameReader {
    std::string& error;

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    bool number(const json& value, float& out) {
        std::string problem;
        auto v = readFloat(value, problem);
        if (!v) return fail(problem);
        out = *v;
        return true;
    }

    // Objects are let through as well as arrays because "axes" is an object. The limit is
    // inclusive: 64 entries pass and 65 fail, before any of them is read.
    bool list(const json& line, const char* key, std::size_t limit) {
        const json& v = line[key];
        if (!v.is_array() && !v.is_object()) return fail(std::string("'") + key + "': " + expected("list", v));
        if (v.size() > limit) return fail(std::string("'") + key + "': more than " + std::to_string(limit) + " entries");
        return true;
    }

    bool pointer(const json& p, Pointer& out) {
        // Size and phase type are checked first because the lines below index up to p[5] directly,
        // and get_ref throws on a value of another type.
        if (!p.is_array() || p.size() != 6 || !p[5].is_string())
            return fail("a pointer is [id, x, y, dx, dy, phase], got " + describeJson(p));
        std::string problem;
        auto id = readInt(p[0], problem);
        if (!id) return fail("pointer id: " + problem);
        out.id = *id;
        if (!number(p[1], out.position.x) || !number(p[2], out.position.y) || !number(p[3], out.delta.x) ||
            !number(p[4], out.delta.y))
            return false;
        const std::string& phase = p[5].get_ref<const std::string&>();
        auto it = std::find(std::begin(kPhaseNames), std::end(kPhaseNames), phase);
        if (it == std::end(kPhaseNames)) return fail("unknown pointer phase '" + phase + "'");
        // The position in the name table is the enum value: "stationary" is found at index 2,
        // which is PointerPhase::Stationary.
        out.phase = static_cast<PointerPhase>(it - std::begin(kPhaseNames));
        return true;
    }
};

// Far more than a person holds or touches at once.
constexpr std::size_t kMaxEntriesPerFrame = 64;
// A frame longer than this is no frame of a running game.
constexpr double kMaxFrameStep = 10;

}  // namespace

// Clears `f` first, so nothing from an earlier frame survives in keys this line omits. Keys may
// come in any order, and an unknown one is an error. After a false result `f` may be partly filled
// and should be discarded.
bool decodeInputFrame(std::string_view text, InputFrame& f, std::string& error) {
    f = {};
    std::optional<json> parsed = parseJsonDocument(text, error);
    if (!parsed) return false;
    const json& line = *parsed;
    if (!line.is_object()) {
        error = "not a JSON object";
        return false;
    }
    FrameReader read{error};
    for (const auto& [key, value] : line.items()) {
        if (key == "buttons") {
            if (!read.list(line, "buttons", kMaxEntriesPerFrame)) return false;
            for (const json& name : value) {
                if (!name.is_string()) return read.fail("'buttons': " + expected("button name", name));
                f.heldButtons.push_back(name.get<std::string>());
            }
        } else if (key == "axes") {
            if (!value.is_object()) return read.fail("'axes': " + expected("object of axes", value));
            if (!read.list(line, "axes", kMaxEntriesPerFrame)) return false;
            for (const auto& [name, values] : value.items()) {
                if (!values.is_array() || values.size() != 2)
                    return read.fail("axis '" + name + "': " + expected("[smoothed, raw]", values));
                InputFrame::Axis axis{name, 0, 0};
                if (!read.number(values[0], axis.value) || !read.number(values[1], axis.raw)) return false;
                f.axes.push_back(std::move(axis));
            }
        } else if (key == "pointers") {
            if (!read.list(line, "pointers", kMaxEntriesPerFrame)) return false;
            for (const json& p : value) {
                Pointer pointer;
                if (!read.pointer(p, pointer)) return false;
                f.pointers.push_back(pointer);
            }
        } else if (key == "gamepad") {
            if (!value.is_boolean()) return read.fail("'gamepad': " + expected("bool", value));
            f.gamepadActive = value.get<bool>();
        } else if (key == "touched") {
            if (!value.is_boolean()) return read.fail("'touched': " + expected("bool", value));
            f.touched = value.get<bool>();
        } else if (key == "step") {
            // The type test must stay in front, since get<double>() throws on a value that isn't a
            // number. Both ends are allowed: 0, which nextStep treats as no recorded step, and
            // kMaxFrameStep itself.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                value.get<double>() > kMaxFrameStep)
                return read.fail("'step': " + expected("frame length in seconds", value));
            f.step = value.get<double>();
        } else {
            return read.fail("unknown key '" + key + "'");
        }
    }
    return true;
}

// Opening the file discards what it held before. If it can't be opened, the recorder stays usable
// but write does nothing.
InputRecorder::InputRecorder(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    ok_ = static_cast<bool>(out_);
    if (!ok_) {
        log::error("input recording: cannot write ", file.string());
        return;
    }
    json header = {{"format", kFormat},
                   {"version", kVersion},
                   {"_doc",
                    "One line per frame after this one: the frame's step in seconds, held button names, axes as [smoothed, raw], pointers as "
                    "[id, x, y, dx, dy, phase] in window pixels, and gamepad: true while a gamepad is in use. "
                    "Anything left out is at rest."}};
    out_ << header.dump() << '\n';
}

void InputRecorder::write(const InputFrame& frame) {
    if (!ok_) return;
    out_ << encodeInputFrame(frame) << '\n';
    // Counts frame lines only, not the header.
    ++frames_;
}

// Failing to read the file, an empty file or a wrong header leaves an error and returns before ok_
// is set. A damaged frame line is milder: it is logged, the frames before it are kept and the
// replay counts as usable, even if no frame is left.
InputReplayer::InputReplayer(const std::filesystem::path& file) {
    std::string text, problem;
    if (!readTextFile(file, text, problem, kMaxRecordingBytes)) {
        error_ = "cannot read " + file.string() + " (" + problem + ")";
        return;
    }
    if (text.empty()) {
        error_ = file.string() + " is empty";
        return;
    }
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline. Then end is the text size and start becomes size +
        // 1, which ends the loop. For a 4-character text with its only newline at index 1, the
        // lines are [0, 1) and [2, 4), and start finishes at 5.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            std::string headerProblem;
            std::optional<json> header = parseJsonDocument(line, headerProblem);
            // The order of the tests matters: at() throws unless the value is an object that has
            // the key.
            const bool recording =
                header && header->is_object() && header->contains("format") && header->at("format") == kFormat;
            if (!recording) {
                error_ = file.string() + " is not an input recording";
                return;
            }
            continue;
        }
        // Blank lines are no frames, as an idle frame is written as {}. They still count in
        // lineNumber, so a logged number matches the line in the file.
        if (line.empty()) continue;
        InputFrame frame;
        std::string error;
        if (!decodeInputFrame(line, frame, error)) {
            log::error("input replay: ", file.string(), ":", lineNumber, ": ", error, "; the replay ends there");
            break;
        }
        frames_.push_back(std::move(frame));
    }
    ok_ = true;
}

// Looks at the frame that next() would return without moving on, so ask for the step before
// calling next(). Past the end the last frame's step is repeated: with 3 frames and next_ at 3,
// min(3, 2) picks index 2. No value means that there are no frames or that this one has no step
// recorded.
std::optional<double> InputReplayer::nextStep() const {
    if (frames_.empty()) return std::nullopt;
    const double step = frames_[std::min(next_, frames_.size() - 1)].step;
    return step > 0 ? std::optional<double>(step) : std::nullopt;
}

// Once the replay is finished, `frame` is left untouched.
bool InputReplayer::next(InputFrame& frame) {
    if (finished()) return false;
    frame = frames_[next_++];
    return true;
}

}  // namespace engine
