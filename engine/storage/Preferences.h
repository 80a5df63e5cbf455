#pragma once

#include "engine/json/Scalars.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

// A small typed key-value store kept in "preferences.json" in the data folder. Changes stay in
// memory until Save, which replaces the file atomically. Safe to use from several threads.
//
// A missing file gives an empty store. A file that cannot be read as a preferences object is
// moved aside under a ".corrupt" name (never overwritten), an error is logged and the store
// starts empty. A getter whose key is missing or holds another type returns its default.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    explicit Preferences(const DataFolder& folder);
    explicit Preferences(std::filesystem::path file);
    // Waits for its save in flight, if any.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store; false (and an error logged) when the file could not be replaced. During a
    // frame, with the BackgroundWriter enabled, the file is replaced on the writer thread: true
    // then, and a failure is logged when it happens.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    bool MoveAside(const std::string& reason);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    json::Json values_ = json::Json::object();
    bool blocked_ = false; // a corrupt file could not be moved aside: never overwrite it
    // The text the file is known to hold (read at load or written by the last save), so a save
    // that would write the same bytes again is skipped. A save on the writer thread sets it
    // when done; it is read only after waiting for that save.
    std::optional<std::string> onDisk_;
};

} // namespace engine
