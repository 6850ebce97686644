#pragma once
// Reads the members of one JSON object of an animation file, with each fault worded as
// "<where>: <what>" so a designer finds the line to fix.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector3.h"

namespace engine::animation_json {

class JsonScope {
public:
    JsonScope(const nlohmann::json& value, std::string place, std::vector<std::string>& errors);

    bool valid() const { return value_.is_object(); }
    bool has(std::string_view key) const { return valid() && value_.contains(key); }
    const nlohmann::json& at(std::string_view key) const { return value_.at(key); }
    const std::string& place() const { return place_; }
    std::vector<std::string>& errors() { return errors_; }
    void fail(std::string_view message);

    // Any other key is a typo the designer wants to hear about.
    void allowOnly(std::initializer_list<std::string_view> keys);
    std::optional<float> number(std::string_view key);
    float number(std::string_view key, float fallback);
    std::optional<std::string> text(std::string_view key);
    bool flag(std::string_view key, bool fallback);
    std::optional<Vector3> vector(std::string_view key);
    // The array under key; empty (and no fault) when the key is absent and not required.
    const nlohmann::json& list(std::string_view key, bool required);
    // A child scope for an element or member.
    JsonScope child(const nlohmann::json& value, const std::string& place) { return {value, place, errors_}; }

private:
    std::string describe(std::string_view key) const;

    const nlohmann::json& value_;
    std::string place_;
    std::vector<std::string>& errors_;
};

// One fault per line in a single message, led by the file.
std::string joinErrors(std::string_view file, const std::vector<std::string>& errors);

}  // namespace engine::animation_json
