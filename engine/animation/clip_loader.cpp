/*
 * Turns the JSON text of a clip into an AnimationClip, or into a joined list of its faults. The
 * small readers record what is wrong through a JsonScope and mostly answer with an empty optional,
 * so parsing carries on and one run can report several faults. Curves are read before the length,
 * which defaults to their last key, and the length before the events, which must lie inside it.
 * The clip is handed out only if the error list stayed empty.
 */
#include "engine/animation/clip_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/animation/internal/json_scope.h"
#include "engine/content/json_document.h"
#include "engine/content/json_values.h"

namespace engine {
namespace {

using animation_json::JsonScope;
using nlohmann::json;

// Tries the longer suffix first: "Walk.clip.json" gives "Walk", where testing ".json" first would
// give "Walk.clip". The size check keeps a file named just ".json" from losing its whole name.
std::string clipNameFromFile(std::string_view file) {
    std::string name = std::filesystem::path(file).filename().string();
    for (std::string_view suffix : {".clip.json", ".json"})
        if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    return name;
}

// An absent key takes the fallback: smooth for a curve, the curve's own setting for a key. Empty
// means the text was there but unknown.
std::optional<Interpolation> readInterpolation(JsonScope& scope, Interpolation fallback) {
    auto text = scope.text("interpolation");
    if (!text) return fallback;
    if (*text == "linear") return Interpolation::Linear;
    if (*text == "smooth") return Interpolation::Smooth;
    scope.fail("'interpolation': \"" + *text + "\" is not one of linear, smooth");
    return std::nullopt;
}

// A "component" key wins over "property", which is then not looked at. A missing field still
// returns Field, but the recorded fault makes parseAnimationClip refuse the clip.
std::optional<AnimatedProperty> readProperty(JsonScope& scope, ClipCurve& curve) {
    if (scope.has("component")) {
        curve.component = scope.text("component").value_or("");
        auto field = scope.text("field");
        if (!field) scope.fail("a curve with a \"component\" needs the Vector3 \"field\" it animates");
        curve.field = field.value_or("");
        return AnimatedProperty::Field;
    }
    auto name = scope.text("property");
    if (!name) {
        scope.fail("missing 'property' (position, rotation or scale) or 'component' and 'field'");
        return std::nullopt;
    }
    if (*name == "position") return AnimatedProperty::Position;
    if (*name == "rotation") return AnimatedProperty::Rotation;
    if (*name == "scale") return AnimatedProperty::Scale;
    scope.fail("'property': \"" + *name + "\" is not one of position, rotation, scale");
    return std::nullopt;
}

std::optional<ClipCurve> readCurve(JsonScope& scope) {
    if (!scope.valid()) return std::nullopt;
    scope.allowOnly({"path", "property", "component", "field", "interpolation", "keys"});
    ClipCurve curve;
    curve.path = scope.text("path").value_or("");
    auto property = readProperty(scope, curve);
    auto interpolation = readInterpolation(scope, Interpolation::Smooth);
    const json& keys = scope.list("keys", true);
    if (scope.valid() && keys.empty()) scope.fail("'keys': a curve needs at least one key");
    std::vector<VectorKey> read;
    // A bad key clears this without ending the loop, so the keys after it are checked as well.
    bool complete = property && interpolation;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonScope key = scope.child(keys[i], scope.place() + " key " + std::to_string(i));
        key.allowOnly({"time", "value", "interpolation"});
        auto time = key.number("time");
        auto value = key.vector("value");
        auto keyInterpolation = readInterpolation(key, interpolation.value_or(Interpolation::Smooth));
        if (!time || !value || !keyInterpolation) {
            complete = false;
            continue;
        }
        // Times must rise strictly: after keys at 0 and 0.4, another at 0.4 fails. Keys that did
        // not read were skipped, so the comparison is with the last one that did.
        if (!read.empty() && *time <= read.back().time) {
            key.fail("'time' " + std::to_string(*time) + " must come after the previous key's");
            complete = false;
        }
        read.push_back({*time, *value, *keyInterpolation, {}});
    }
    if (!complete || read.empty()) return std::nullopt;
    curve.property = *property;
    curve.curve = VectorCurve(std::move(read));
    return curve;
}

// Leaving the argument out is valid and gives a default Argument; empty is kept for a value of the
// wrong kind or a number that readArgumentNumber refuses.
std::optional<Argument> readArgument(JsonScope& scope) {
    if (!scope.has("argument")) return Argument{};
    const json& a = scope.at("argument");
    if (a.is_boolean()) return Argument(a.get<bool>());
    if (a.is_number()) {
        std::string problem;
        auto number = readArgumentNumber(a, problem);
        if (!number) scope.fail("'argument': " + problem);
        return number;
    }
    if (a.is_string()) return Argument(a.get<std::string>());
    scope.fail("'argument': expected bool, number or string");
    return std::nullopt;
}

std::optional<ClipEvent> readEvent(JsonScope& scope, float length) {
    if (!scope.valid()) return std::nullopt;
    scope.allowOnly({"time", "call", "argument"});
    auto time = scope.number("time");
    auto call = scope.text("call");
    if (scope.valid() && !scope.has("call")) scope.fail("missing 'call' (the operation the event runs)");
    auto argument = readArgument(scope);
    if (!time || !call || !argument) return std::nullopt;
    // Both ends count as inside: in a clip of 0.8 seconds an event at 0.8 is kept and one at 0.9
    // is refused.
    if (*time < 0 || *time > length) {
        scope.fail("'time' " + std::to_string(*time) + " lies outside the clip (0 to " + std::to_string(length) + ")");
        return std::nullopt;
    }
    return ClipEvent{*time, Name(*call), std::move(*argument)};
}

std::optional<WrapMode> readWrapMode(JsonScope& scope) {
    auto text = scope.text("wrapMode");
    if (!text) return WrapMode::Once;
    // The cast relies on the table's numbers matching the enumerator order, so reordering WrapMode
    // means changing both.
    for (const EnumEntry& e : EnumNames<WrapMode>::entries)
        if (e.name == *text) return static_cast<WrapMode>(e.value);
    scope.fail("'wrapMode': \"" + *text + "\" is not one of once, loop, clampForever, pingPong");
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AnimationClip> parseAnimationClip(std::string_view text, std::string_view file, std::string& error) {
    std::vector<std::string> errors;
    std::string problem;
    std::optional<json> parsed = parseJsonDocument(text, problem);
    if (!parsed) {
        error = std::string(file) + ": " + problem;
        return nullptr;
    }
    const json& root = *parsed;
    JsonScope scope(root, "", errors);
    scope.allowOnly({"name", "length", "wrapMode", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = scope.text("name").value_or(clipNameFromFile(file));
    if (auto wrap = readWrapMode(scope)) clip->wrapMode = *wrap;

    const json& curves = scope.list("curves", false);
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        JsonScope curveScope = scope.child(curves[i], "curve " + std::to_string(i));
        if (auto curve = readCurve(curveScope)) {
            // Keys rise in time, so the last one is the curve's latest.
            lastKey = std::max(lastKey, curve->curve.keys().back().time);
            clip->curves.push_back(std::move(*curve));
        }
    }
    // With no length given, keys at 0 and 0.4 give 0.4, while a clip without curves, or keyed only
    // at 0, gives 0 and fails below. Play times are divided by the length, so it has to be above
    // zero.
    clip->length = scope.number("length", lastKey);
    if (clip->length <= 0) scope.fail("'length' must be above 0 (give it, or key a time after 0)");

    const json& events = scope.list("events", false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        JsonScope eventScope = scope.child(events[i], "event " + std::to_string(i));
        if (auto event = readEvent(eventScope, clip->length)) clip->events.push_back(std::move(*event));
    }
    // forEachEventBetween walks the events by index and relies on time order. The stable sort
    // keeps events at the same time in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    if (!errors.empty()) {
        error = animation_json::joinErrors(file, errors);
        return nullptr;
    }
    return clip;
}

}  // namespace engine
