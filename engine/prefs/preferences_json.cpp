/*
 * Converts the preference map to JSON text and back. Each value is wrapped in a one-member object
 * whose key names its type, so an int and a float of the same value stay distinct. Decoding is all
 * or nothing: it checks the syntax, the root, the version and then each entry, and the first
 * problem returns an empty map with a reason.
 */
#include "engine/prefs/preferences_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine::prefs {

namespace {

using nlohmann::json;

constexpr int kVersion = 1;

// The float nearest to a double, or nothing when it would round to infinity.
// Just above FLT_MAX still rounds down to it, which is where FLT_MAX's own
// shortest text lands.
std::optional<float> nearestFloat(double value) {
    // Halfway between FLT_MAX and 2^128. A tie rounds to even, which here means infinity, so the
    // limit itself is excluded.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    constexpr double kMax = std::numeric_limits<float>::max();
    // Written as a negated less-than so that NaN, for which the comparison is false, is rejected
    // too.
    if (!(std::abs(value) < kRoundsToInfinity)) return std::nullopt;
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

json encodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Prefer the double nearest to the float's shortest text, so the file says
    // 0.1 rather than 0.10000000149011612, but only when it reads back to the same bits.
    char text[32];
    // to_chars adds no terminator, so written.ptr marks the end for from_chars. For 0.1f the text
    // is 0.1.
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    std::optional<float> back = nearestFloat(shortest);
    if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(value)) return shortest;
    return static_cast<double>(value);
}

// nlohmann turns a list of one string-and-value pair into an object, so 3 becomes {"int": 3}.
json encodeValue(const PreferenceValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return {{"int", *integer}};
    if (const auto* real = std::get_if<float>(&value)) return {{"float", encodeFloat(*real)}};
    return {{"string", std::get<std::string>(value)}};
}

std::optional<std::int32_t> decodeInt(const json& number) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned numbers. 2147483648 is out
    // of range and gives nothing, as does 3.0, which parses as a float.
    if (number.is_number_unsigned()) {
        auto value = number.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(value);
    } else if (number.is_number_integer()) {
        auto value = number.get<std::int64_t>();
        if (value >= kMin && value <= kMax) return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

std::optional<float> decodeFloat(const json& number) {
    // Whole numbers are accepted, so 1 reads as 1.0; 1e39 is too large and gives nothing.
    if (number.is_number()) return nearestFloat(number.get<double>());
    if (number.is_string()) {
        const auto& word = number.get_ref<const std::string&>();
        if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (word == "inf") return std::numeric_limits<float>::infinity();
        if (word == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<PreferenceValue> decodeValue(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& type = entry.begin().key();
    const json& payload = entry.begin().value();
    // An empty result stays empty when converted to the wider optional, so a bad payload is
    // reported like an unknown type.
    if (type == "int") return decodeInt(payload);
    if (type == "float") return decodeFloat(payload);
    if (type == "string" && payload.is_string()) return payload.get<std::string>();
    return std::nullopt;
}

DecodedPreferences damaged(std::string why) { return {{}, std::move(why)}; }

}  // namespace

std::string encodePreferences(const PreferenceValues& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) entries[key] = encodeValue(value);
    json root = {{"version", kVersion}, {"values", std::move(entries)}};
    // Without the replace handler, dump would throw on text that is not valid UTF-8.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

DecodedPreferences decodePreferences(std::string_view text) {
    // The false turns off exceptions; a syntax error comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return damaged("not valid JSON");
    if (!root.is_object()) return damaged("not a JSON object");
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || *version != kVersion) {
        return damaged("unknown version");
    }
    auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object()) return damaged("no \"values\" object");

    DecodedPreferences decoded;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<PreferenceValue> value = decodeValue(entry);
        if (!value) return damaged("\"" + key + "\" has no value of a known type");
        decoded.values.emplace(key, std::move(*value));
    }
    return decoded;
}

}  // namespace engine::prefs
