#pragma once

// The player's settings and progress as typed key-value pairs in one JSON file
// (layout in preferences_json.h). Each value keeps its type: a getter of another
// type returns its default, a setter of another type replaces the value.
// A file on disk the store cannot use is never overwritten: a damaged one is
// renamed aside, an unreadable one makes every save fail.

#include "engine/prefs/preference_values.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

class Preferences {
public:
    // Loads `file` if it exists; problems are logged and leave the store empty.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // A value read for this session only: never saved, and gone once the key is set.
    void overrideForSession(std::string_view key, PreferenceValue value);

    // True while something set since the last successful save is not on disk.
    bool dirty() const { return dirty_; }

    // Saves when dirty; returns false while changes remain unsaved. After a failed
    // save it waits for the next change before trying again, so a full disk costs
    // one error line per change rather than one per frame.
    bool saveIfDirty();

    // Replaces the file atomically. A failure logs one error line, keeps the store
    // dirty and returns false.
    bool save();

    const std::filesystem::path& path() const { return file_; }

private:
    void load();
    void set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    PreferenceValues values_;
    PreferenceValues sessionOverrides_;
    bool dirty_ = false;
    bool failedSinceChange_ = false;
    // The file could be neither read nor moved aside: saving would destroy it.
    bool fileProtected_ = false;
};

}  // namespace engine::prefs
