/*
 * Turns single JSON values into engine types for the code that reads content files. Each reader
 * tests the JSON type first and converts after, so a misfit comes back as nullopt with a worded
 * problem rather than as a JSON exception. The vector, rotation and colour readers share
 * readNumbers for their arrays, and the type mismatch messages are worded by expected, which gets
 * the actual type from describeJson. On success the problem string is left as it was, so callers
 * go by the optional, not by the text.
 */
#include "engine/content/json_values.h"

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// `count` numbers in an array, or false.
template <std::size_t N>
bool readNumbers(const json& value, std::size_t count, std::array<float, N>& out) {
    // The length is checked before anything is written, so a call with the wrong count leaves out
    // untouched. A non-number further in may leave earlier slots filled, so out counts only when
    // the result is true. N must be at least count.
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

std::string describeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "bool";
        // Signed and unsigned storage is a detail of the JSON library, so both are reported as
        // int.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "int";
        case json::value_t::number_float: return "float";
        case json::value_t::string: return "string";
        case json::value_t::array: return "array of " + std::to_string(value.size());
        default: return "object";
    }
}

std::string expected(std::string_view kind, const json& got) {
    return "expected " + std::string(kind) + ", got " + describeJson(got);
}

std::optional<int> readInt(const json& value, std::string& problem) {
    // The JSON parser stores non-negative integers as unsigned and negative ones as signed, so
    // each storage gets its own range test in its own 64-bit type before the cast narrows it.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max())
        return static_cast<int>(value.get<std::uint64_t>());
    // is_number_integer is also true for unsigned values, hence the second test.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    // An integer that gets this far was too large or too small. 3000000000 gives "3000000000 is
    // out of range for int", while 2.5 gives "expected int, got float".
    problem = value.is_number_integer() ? value.dump() + " is out of range for int" : expected("int", value);
    return std::nullopt;
}

std::optional<float> readFloat(const json& value, std::string& problem) {
    // Integers are accepted too, so a field may say 3 instead of 3.0.
    if (value.is_number()) return value.get<float>();
    problem = expected("float", value);
    return std::nullopt;
}

std::optional<bool> readBool(const json& value, std::string& problem) {
    if (value.is_boolean()) return value.get<bool>();
    problem = expected("bool", value);
    return std::nullopt;
}

std::optional<std::string> readString(const json& value, std::string& problem) {
    if (value.is_string()) return value.get<std::string>();
    problem = expected("string", value);
    return std::nullopt;
}

std::optional<Vector2> readVector2(const json& value, std::string& problem) {
    std::array<float, 2> v{};
    if (readNumbers(value, 2, v)) return Vector2{v[0], v[1]};
    problem = expected("vector2 [x, y]", value);
    return std::nullopt;
}

std::optional<Vector3> readVector3(const json& value, std::string& problem) {
    std::array<float, 3> v{};
    if (readNumbers(value, 3, v)) return Vector3{v[0], v[1], v[2]};
    problem = expected("vector3 [x, y, z]", value);
    return std::nullopt;
}

std::optional<Quaternion> readRotation(const json& value, std::string& problem) {
    std::array<float, 3> e{};
    if (readNumbers(value, 3, e)) return Quaternion::euler(e[0], e[1], e[2]);
    // Exactly four keys, with x, y, z and w all found below, means there is no room for an unknown
    // key.
    if (value.is_object() && value.size() == 4) {
        std::array<float, 4> q{};
        bool complete = true;
        const char* keys[] = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < 4 && complete; ++i) {
            auto it = value.find(keys[i]);
            complete = it != value.end() && it->is_number();
            if (complete) q[i] = it->get<float>();
        }
        // Normalised here because hand-written components are rarely of exact unit length.
        if (complete) return Quaternion(q[0], q[1], q[2], q[3]).normalized();
    }
    problem = expected("rotation (euler [x, y, z] or {x, y, z, w})", value);
    return std::nullopt;
}

std::optional<Color> readColor(const json& value, std::string& problem) {
    // Alpha starts at 1 and stays so when three numbers are given: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1).
    std::array<float, 4> c{0, 0, 0, 1};
    // A four-element array fails the first call on its length alone, before c is written, so the
    // second call starts from the defaults.
    if (!readNumbers(value, 3, c) && !readNumbers(value, 4, c)) {
        problem = expected("colour [r, g, b] or [r, g, b, a]", value);
        return std::nullopt;
    }
    for (float channel : c)
        if (channel < 0 || channel > 1) {
            // The array had the right shape, so the message shows the values instead of the type:
            // [255, 0, 0] is reported as such and not as an array of 3.
            problem = "colour channels must lie in 0..1, got " + value.dump();
            return std::nullopt;
        }
    return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
