#pragma once

// Turns log arguments into text the way a default-formatted stream would
// (numbers as with <<, bools as 1/0, paths quoted), without putting <sstream>
// or <filesystem> into every file that logs. Paths are recognised by their
// string() member, which is all a log line needs of them.

#include <string>
#include <string_view>
#include <type_traits>

namespace engine::log::detail {

void appendSigned(std::string& out, long long value);
void appendUnsigned(std::string& out, unsigned long long value);
void appendFloating(std::string& out, double value);
void appendCString(std::string& out, const char* value);
void appendQuoted(std::string& out, std::string_view text);

template <typename T>
inline constexpr bool kUnsupportedArgument = false;

template <typename T>
void append(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    using Decayed = std::decay_t<V>;
    if constexpr (std::is_same_v<V, bool>) {
        out += value ? '1' : '0';
    } else if constexpr (std::is_same_v<V, char> || std::is_same_v<V, signed char> ||
                         std::is_same_v<V, unsigned char>) {
        out += static_cast<char>(value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        appendSigned(out, value);
    } else if constexpr (std::is_integral_v<V>) {
        appendUnsigned(out, value);
    } else if constexpr (std::is_floating_point_v<V>) {
        appendFloating(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<Decayed, const char*> || std::is_same_v<Decayed, char*>) {
        appendCString(out, value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (requires { std::string_view(value.string()); }) {
        appendQuoted(out, value.string());
    } else {
        static_assert(kUnsupportedArgument<V>, "log arguments are text, numbers or paths");
    }
}

template <typename... Args>
std::string format(const Args&... args) {
    std::string out;
    (append(out, args), ...);
    return out;
}

}  // namespace engine::log::detail
