#pragma once
#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace engine {

class Object;

// The optional value carried by a message, a delayed call or a button binding.
class Argument {
public:
    enum class Kind { None, Bool, Int, Float, String, Object };

    Argument() = default;
    Argument(bool v) : value_(v) {}
    Argument(int v) : value_(v) {}
    Argument(float v) : value_(v) {}
    Argument(const char* v) : value_(std::string(v)) {}
    Argument(std::string v) : value_(std::move(v)) {}
    Argument(Object* v);  // out of line: Object is incomplete here

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool asBool() const { return std::get<bool>(value_); }
    int asInt() const { return std::get<int>(value_); }
    float asFloat() const { return std::get<float>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    Object* asObject() const;

private:
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> value_;
};

}  // namespace engine
