#include "engine/input/input_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/content/content_root.h"
#include "engine/input/internal/input_state.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "fps-input";
constexpr int kVersion = 1;
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended"};

// The shortest decimal that reads back as the same float, so lines stay short ("0.05", not
// "0.05000000447034836") and a replay still gets every bit back.
double compact(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

bool samePointer(const Pointer& a, const Pointer& b) {
    return a.id == b.id && a.position == b.position && a.delta == b.delta && a.phase == b.phase;
}

}  // namespace

bool InputFrame::operator==(const InputFrame& o) const {
    return heldButtons == o.heldButtons && axes == o.axes && gamepadActive == o.gamepadActive && step == o.step &&
           std::equal(pointers.begin(), pointers.end(), o.pointers.begin(), o.pointers.end(), samePointer);
}

InputFrame captureInputFrame() {
    const detail::InputState& s = detail::inputState();
    InputFrame f;
    for (const auto& [name, button] : s.buttons)
        if (button.held) f.heldButtons.push_back(name);
    for (const auto& [name, axis] : s.axes)
        if (axis.value != 0 || axis.raw != 0) f.axes.push_back({name, axis.value, axis.raw});
    f.pointers = s.pointers;
    f.gamepadActive = s.gamepadActive;
    return f;
}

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
        json pointers = json::array();
        for (const Pointer& p : f.pointers)
            pointers.push_back(
                {p.id, p.position.x, p.position.y, p.delta.x, p.delta.y, kPhaseNames[static_cast<int>(p.phase)]});
        line["pointers"] = std::move(pointers);
    }
    if (f.gamepadActive) line["gamepad"] = true;
    return line.dump();
}

bool decodeInputFrame(std::string_view text, InputFrame& f, std::string& error) {
    f = {};
    json line = json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        error = "not a JSON object";
        return false;
    }
    try {
        if (line.contains("buttons")) f.heldButtons = line["buttons"].get<std::vector<std::string>>();
        if (line.contains("axes"))
            for (const auto& [name, values] : line["axes"].items())
                f.axes.push_back({name, values.at(0).get<float>(), values.at(1).get<float>()});
        if (line.contains("pointers"))
            for (const json& p : line["pointers"]) {
                Pointer pointer;
                pointer.id = p.at(0).get<int>();
                pointer.position = {p.at(1).get<float>(), p.at(2).get<float>()};
                pointer.delta = {p.at(3).get<float>(), p.at(4).get<float>()};
                std::string phase = p.at(5).get<std::string>();
                auto it = std::find(std::begin(kPhaseNames), std::end(kPhaseNames), phase);
                if (it == std::end(kPhaseNames)) {
                    error = "unknown pointer phase '" + phase + "'";
                    return false;
                }
                pointer.phase = static_cast<PointerPhase>(it - std::begin(kPhaseNames));
                f.pointers.push_back(pointer);
            }
        if (line.contains("gamepad")) f.gamepadActive = line["gamepad"].get<bool>();
        if (line.contains("step")) f.step = line["step"].get<double>();
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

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
    ++frames_;
}

InputReplayer::InputReplayer(const std::filesystem::path& file) {
    std::string text;
    if (!readTextFile(file, text)) {
        error_ = "cannot read " + file.string();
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
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            json header = json::parse(line, nullptr, false);
            if (header.is_discarded() || !header.is_object() || header.value("format", "") != kFormat) {
                error_ = file.string() + " is not an input recording";
                return;
            }
            continue;
        }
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

std::optional<double> InputReplayer::nextStep() const {
    if (frames_.empty()) return std::nullopt;
    const double step = frames_[std::min(next_, frames_.size() - 1)].step;
    return step > 0 ? std::optional<double>(step) : std::nullopt;
}

bool InputReplayer::next(InputFrame& frame) {
    if (finished()) return false;
    frame = frames_[next_++];
    return true;
}

}  // namespace engine
