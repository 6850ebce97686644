/*
 * Holds saved values in values_ and temporary ones in sessionOverrides_, which lookups consult
 * first. Loading happens once, in the constructor, and accepts a file's values only when decoding
 * reports no damage. Setters drop the override and mark the store dirty if the saved value
 * changed; saving writes values_ alone. Two flags hold saves back: fileProtected_ for good,
 * failedSinceChange_ only for saveIfDirty and until the next change.
 */
#include "engine/prefs/preferences.h"

#include "engine/log/log.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/file_io.h"
#include "engine/prefs/preferences_json.h"

#include <bit>
#include <optional>

namespace engine::prefs {

static_assert(sizeof(int) == sizeof(std::int32_t), "preferences store 32-bit ints");

namespace {

bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Floats compare by bits so NaN does not look changed on every set and -0 differs from 0.
    const auto* floatA = std::get_if<float>(&a);
    const auto* floatB = std::get_if<float>(&b);
    if (floatA != nullptr && floatB != nullptr) {
        return std::bit_cast<std::uint32_t>(*floatA) == std::bit_cast<std::uint32_t>(*floatB);
    }
    // Variants holding different types are unequal, so int 1 replaced by float 1 counts as a
    // change.
    return a == b;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { load(); }

void Preferences::load() {
    FileRead read = readWholeFile(file_);
    // A missing file is a normal first start: the store is empty, clean and free to save.
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Failed) {
        fileProtected_ = true;
        log::error("cannot read preferences ", file_, " (", read.error,
                   "); using defaults and leaving the file as it is");
        return;
    }
    DecodedPreferences decoded = decodePreferences(read.content);
    if (decoded.damage.empty()) {
        values_ = std::move(decoded.values);
        return;
    }
    std::string renameError;
    // Once the damaged file has been moved, its old name is free, so fileProtected_ stays false
    // and later saves work.
    if (std::optional<std::filesystem::path> aside = setAsideDamagedFile(file_, renameError)) {
        log::error("preferences ", file_, " are damaged (", decoded.damage, "); moved to ", *aside,
                   " and starting from defaults");
    } else {
        fileProtected_ = true;
        log::error("preferences ", file_, " are damaged (", decoded.damage, ") and could not be moved aside (",
                   renameError, "); using defaults and leaving the file as it is");
    }
}

template <typename T>
const T* Preferences::find(std::string_view key) const {
    if (auto session = sessionOverrides_.find(key); session != sessionOverrides_.end())
        return std::get_if<T>(&session->second);
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

void Preferences::overrideForSession(std::string_view key, PreferenceValue value) {
    sessionOverrides_.insert_or_assign(std::string(key), std::move(value));
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const auto* value = find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const auto* value = find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool Preferences::hasKey(std::string_view key) const {
    return sessionOverrides_.find(key) != sessionOverrides_.end() || values_.find(key) != values_.end();
}

void Preferences::setInt(std::string_view key, int value) { set(key, std::int32_t{value}); }

void Preferences::setFloat(std::string_view key, float value) { set(key, value); }

void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::set(std::string_view key, PreferenceValue value) {
    // Dropped before the comparison, so it goes even if the saved value stays the same. With 5
    // saved and 9 overriding, setting 5 makes getInt return 5 without marking the store dirty.
    if (auto session = sessionOverrides_.find(key); session != sessionOverrides_.end()) sessionOverrides_.erase(session);
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (sameValue(found->second, value)) {
        return;
    } else {
        found->second = std::move(value);
    }
    dirty_ = true;
    // A new change earns saveIfDirty another try after a failed save.
    failedSinceChange_ = false;
}

bool Preferences::saveIfDirty() {
    if (!dirty_) return true;
    if (failedSinceChange_) return false;
    return save();
}

// Tries even when nothing is dirty or the last attempt failed; only saveIfDirty holds back. A
// protected file makes it fail each time, before anything is written.
bool Preferences::save() {
    std::string error;
    if (fileProtected_) {
        log::error("not saving preferences over ", file_, ": it could not be loaded and is kept as it is");
    } else if (!replaceFileAtomically(file_, encodePreferences(values_), error)) {
        log::error("cannot save preferences: ", error);
    } else {
        dirty_ = false;
        failedSinceChange_ = false;
        return true;
    }
    failedSinceChange_ = true;
    return false;
}

}  // namespace engine::prefs
