#include "engine/content/json_values.h"

#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// A float the number fits in without becoming infinite; the parser has already refused NaN.
std::optional<float> asFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

std::string outOfFloatRange(const json& value) { return value.dump() + " does not fit in a float"; }

enum class Numbers { Read, WrongShape, OutOfRange };

// `count` numbers in an array.
template <std::size_t N>
Numbers readNumbers(const json& value, std::size_t count, std::array<float, N>& out) {
    if (!value.is_array() || value.size() != count) return Numbers::WrongShape;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return Numbers::WrongShape;
        auto v = asFloat(value[i]);
        if (!v) return Numbers::OutOfRange;
        out[i] = *v;
    }
    return Numbers::Read;
}

// The problem of a vector read that did not give its numbers.
std::string vectorProblem(Numbers read, std::string_view kind, const json& value) {
    return read == Numbers::OutOfRange ? "a number of " + value.dump() + " does not fit in a float"
                                       : expected(kind, value);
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
    auto v = asFloat(value);
    if (!v) problem = value.is_number() ? outOfFloatRange(value) : expected("float", value);
    return v;
}

std::optional<Argument> readArgumentNumber(const json& value, std::string& problem) {
    if (value.is_number_integer()) {
        auto v = readInt(value, problem);
        return v ? std::optional<Argument>(Argument(*v)) : std::nullopt;
    }
    auto v = readFloat(value, problem);
    return v ? std::optional<Argument>(Argument(*v)) : std::nullopt;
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
    Numbers read = readNumbers(value, 2, v);
    if (read == Numbers::Read) return Vector2{v[0], v[1]};
    problem = vectorProblem(read, "vector2 [x, y]", value);
    return std::nullopt;
}

std::optional<Vector3> readVector3(const json& value, std::string& problem) {
    std::array<float, 3> v{};
    Numbers read = readNumbers(value, 3, v);
    if (read == Numbers::Read) return Vector3{v[0], v[1], v[2]};
    problem = vectorProblem(read, "vector3 [x, y, z]", value);
    return std::nullopt;
}

std::optional<Quaternion> readRotation(const json& value, std::string& problem) {
    constexpr std::string_view kind = "rotation (euler [x, y, z] or {x, y, z, w})";
    std::array<float, 3> e{};
    Numbers read = readNumbers(value, 3, e);
    // Degrees far past a turn lose all precision: a typo, not an angle.
    constexpr float kMaxDegrees = 1e6f;
    if (read == Numbers::Read) {
        if (std::abs(e[0]) <= kMaxDegrees && std::abs(e[1]) <= kMaxDegrees && std::abs(e[2]) <= kMaxDegrees)
            return Quaternion::euler(e[0], e[1], e[2]);
        problem = "angles of " + value.dump() + " lie beyond +-1e6 degrees";
        return std::nullopt;
    }
    if (value.is_object() && value.size() == 4) {
        std::array<float, 4> q{};
        bool complete = true;
        const char* keys[] = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < 4 && complete; ++i) {
            auto it = value.find(keys[i]);
            auto v = it != value.end() ? asFloat(*it) : std::nullopt;
            complete = v && std::abs(*v) <= 1e6f;
            if (complete) q[i] = *v;
        }
        float lengthSquared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
        if (complete && lengthSquared > 1e-12f) return Quaternion(q[0], q[1], q[2], q[3]).normalized();
        if (complete) {
            problem = "a rotation quaternion cannot be zero";
            return std::nullopt;
        }
    }
    problem = read == Numbers::OutOfRange ? vectorProblem(read, kind, value) : expected(kind, value);
    return std::nullopt;
}

std::optional<Color> readColor(const json& value, std::string& problem) {
    std::array<float, 4> c{0, 0, 0, 1};
    Numbers read = readNumbers(value, 3, c);
    if (read == Numbers::WrongShape) read = readNumbers(value, 4, c);
    if (read != Numbers::Read) {
        problem = read == Numbers::OutOfRange ? "colour channels must lie in 0..1, got " + value.dump()
                                              : expected("colour [r, g, b] or [r, g, b, a]", value);
        return std::nullopt;
    }
    for (float channel : c)
        if (channel < 0 || channel > 1) {
            problem = "colour channels must lie in 0..1, got " + value.dump();
            return std::nullopt;
        }
    return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
