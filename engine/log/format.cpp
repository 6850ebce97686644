#include "engine/log/format.h"

#include <charconv>
#include <cstdio>

namespace engine::log::detail {

namespace {

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 24 characters hold every 64-bit value
    out.append(buffer, end);
}

}  // namespace

void appendSigned(std::string& out, long long value) { appendInteger(out, value); }

void appendUnsigned(std::string& out, unsigned long long value) { appendInteger(out, value); }

void appendFloating(std::string& out, double value) {
    // %g is what a stream with default flags and precision prints.
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, "%g", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

void appendCString(std::string& out, const char* value) {
    out += value != nullptr ? std::string_view(value) : std::string_view("(null)");
}

void appendQuoted(std::string& out, std::string_view text) {
    // Same quoting as streaming a path, so names with spaces stay readable.
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace engine::log::detail
