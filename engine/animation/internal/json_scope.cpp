/*
 * Reads the members of one JSON value by key, adding each fault to an error list the caller owns
 * and then carrying on, so one pass over a file can gather several faults. Child scopes share the
 * same list, and joinErrors turns it into a single message at the end. If the wrapped value is not
 * an object, the constructor reports that once, and the readers then give back fallbacks, nullopt
 * or an empty list without adding more faults.
 */
#include "engine/animation/internal/json_scope.h"

#include <algorithm>

#include "engine/content/json_values.h"

namespace engine::animation_json {

using nlohmann::json;

namespace {
// Far more keys, curves, states or events than an animation holds.
constexpr std::size_t kMaxListLength = 65536;

// Static, so list() can hand out a reference that outlives the call when it has no array to
// return.
const json& emptyArray() {
    static const json empty = json::array();
    return empty;
}
}  // namespace

// The scope keeps references to value and errors, so both must outlive it; only the place text is
// its own.
JsonScope::JsonScope(const json& value, std::string place, std::vector<std::string>& errors)
    : value_(value), place_(std::move(place)), errors_(errors) {
    if (!value_.is_object()) fail(expected("object", value_));
}

void JsonScope::fail(std::string_view message) {
    errors_.push_back(place_.empty() ? std::string(message) : place_ + ": " + std::string(message));
}

std::string JsonScope::describe(std::string_view key) const { return "'" + std::string(key) + "'"; }

void JsonScope::allowOnly(std::initializer_list<std::string_view> keys) {
    if (!valid()) return;
    for (const auto& [key, v] : value_.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail("unknown key " + describe(key));
}

std::optional<float> JsonScope::number(std::string_view key) {
    if (!has(key)) {
        if (valid()) fail("missing " + describe(key));
        return std::nullopt;
    }
    std::string problem;
    auto v = readFloat(value_.at(key), problem);
    if (!v) fail(describe(key) + ": " + problem);
    return v;
}

float JsonScope::number(std::string_view key, float fallback) {
    if (!has(key)) return fallback;
    // The key is present here, so the other overload can fail only on a bad value, which it
    // reports before the fallback stands in.
    return number(key).value_or(fallback);
}

std::optional<std::string> JsonScope::text(std::string_view key) {
    // An absent key is no fault here, unlike in number(key) and vector(); a caller that requires
    // the text must test for nullopt itself.
    if (!has(key)) return std::nullopt;
    std::string problem;
    auto v = readString(value_.at(key), problem);
    if (!v) fail(describe(key) + ": " + problem);
    return v;
}

bool JsonScope::flag(std::string_view key, bool fallback) {
    if (!has(key)) return fallback;
    std::string problem;
    auto v = readBool(value_.at(key), problem);
    if (!v) fail(describe(key) + ": " + problem);
    return v.value_or(fallback);
}

std::optional<Vector3> JsonScope::vector(std::string_view key) {
    if (!has(key)) {
        if (valid()) fail("missing " + describe(key));
        return std::nullopt;
    }
    std::string problem;
    auto v = readVector3(value_.at(key), problem);
    if (!v) fail(describe(key) + ": " + problem);
    return v;
}

const json& JsonScope::list(std::string_view key, bool required) {
    if (!has(key)) {
        if (required && valid()) fail("missing " + describe(key));
        return emptyArray();
    }
    const json& v = value_.at(key);
    if (!v.is_array()) {
        fail(describe(key) + ": " + expected("list", v));
        return emptyArray();
    }
    // A list of 65536 entries still passes; one of 65537 is reported and read as empty, so callers
    // never loop over it.
    if (v.size() > kMaxListLength) {
        fail(describe(key) + ": " + std::to_string(v.size()) + " entries, more than the " +
             std::to_string(kMaxListLength) + " allowed");
        return emptyArray();
    }
    return v;
}

std::string joinErrors(std::string_view file, const std::vector<std::string>& errors) {
    std::string out;
    // The line break goes before each entry but the first: faults "a" and "b" of file "f" give the
    // lines "f: a" and "f: b", with no break at the end.
    for (const std::string& e : errors) out.append(out.empty() ? "" : "\n").append(file).append(": ").append(e);
    return out;
}

}  // namespace engine::animation_json
