#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Interned string: message, operation and routine names compare as integers.
class Name {
public:
    Name() = default;
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const;
    std::uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }

private:
    std::uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace engine
