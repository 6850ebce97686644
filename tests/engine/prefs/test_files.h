/*
 * Helpers shared by the tests: a temp folder and an environment change that undo themselves at the
 * end of their scope, and functions to read and write a whole file as bytes. The two classes act
 * in the constructor and undo it in the destructor, so they cannot be copied, as a copy would undo
 * the work twice.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace prefs_test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, which
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "fps-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Sets (or with nullptr unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv or unsetenv below may invalidate the pointer from
        // getenv.
        if (const char* previous = std::getenv(name)) previous_ = previous;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string, so
    // each is restored as it was.
    std::optional<std::string> previous_;
};

// A file that cannot be opened gives an empty string, just as an empty file does; check for
// existence separately where that matters.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any old content. The parent folder must already exist, as ofstream does not create it.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
