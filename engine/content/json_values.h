#pragma once
// Plain values read out of JSON, shared by object keys and component fields.
// Each reader returns nothing and sets `problem` when the value does not fit.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/argument.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// "string", "int", "float", "bool", "null", "object", "array of 3"
std::string describeJson(const nlohmann::json& value);
std::string expected(std::string_view kind, const nlohmann::json& got);

std::optional<int> readInt(const nlohmann::json& value, std::string& problem);
std::optional<float> readFloat(const nlohmann::json& value, std::string& problem);
std::optional<bool> readBool(const nlohmann::json& value, std::string& problem);
std::optional<std::string> readString(const nlohmann::json& value, std::string& problem);
std::optional<Vector2> readVector2(const nlohmann::json& value, std::string& problem);
std::optional<Vector3> readVector3(const nlohmann::json& value, std::string& problem);
// Euler degrees [x, y, z] or a quaternion {"x", "y", "z", "w"}.
std::optional<Quaternion> readRotation(const nlohmann::json& value, std::string& problem);
// A number passed to an operation: an int when written as one, else a float.
std::optional<Argument> readArgumentNumber(const nlohmann::json& value, std::string& problem);
// [r, g, b] or [r, g, b, a], each in 0..1.
std::optional<Color> readColor(const nlohmann::json& value, std::string& problem);

}  // namespace engine
