#pragma once

#include "accounts/records/Kid.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivel {

// The one-time import of the previous app generation's data from its key/value database
// "ziv.sqlite". The settings phase runs inside the user data manager's start-up step; the
// gameplay phase runs when the whole start-up has completed. A 'migrated' row written into the
// copied database stops every later import.
class DataMigrator {
public:
    enum class Mode { Nothing = 0, Offline = 1, Accounts = 2 };

    struct LegacyKid {
        int avatarId = 0;
        int colorId = 0;
        std::optional<std::string> createdDt;
        int id = 0;
        std::optional<std::string> name;

        Kid ToKid() const;

        static void Describe(engine::json::Fields<LegacyKid>& f) {
            f.Field("avatarId", &LegacyKid::avatarId);
            f.Field("colorId", &LegacyKid::colorId);
            f.Field("createdDt", &LegacyKid::createdDt);
            f.Field("id", &LegacyKid::id);
            f.Field("name", &LegacyKid::name);
        }
    };
    struct SetItem {
        std::string id;
        int count = 0;
        std::string ToString() const { return "ID: " + id + ", Count: " + std::to_string(count); }
    };
    struct LegacyCollectionProgress {
        std::string setId;
        std::vector<SetItem> items;
        std::string ToString() const { return setId; }
    };

    static constexpr const char* databaseName = "ziv.sqlite";

    // The folder that holds the previous app's "ziv.sqlite". On the desktop this is a setting:
    // this value when set, else the preference "LegacyDatabaseFolder"; none means no source.
    static inline std::optional<std::filesystem::path> legacySourceFolder;
    static std::optional<std::filesystem::path> LegacySourcePath();

    static void InitializeAndMigrateSettings();
    static void MigrateGameplay();
    static void CopyDatabaseToExternalStorage(const std::filesystem::path& databasePath,
                                              const std::filesystem::path& targetDatabasePath);
    static void StopFutureMigrations();
    // Imports one legacy progress JSON text into the kid.
    // False when the text is not a progress object (nothing was read).
    static bool ImportProgress(Kid& kid, const std::string& json);

    static Mode mode() { return mode_; }
    static void ResetForTests();

private:
    static inline Mode mode_ = Mode::Nothing;
    static inline std::optional<std::string> languageId;
    static inline std::optional<std::string> settings;
    static inline std::optional<std::string> kidsJSON;
    static inline std::optional<std::string> accountInfo;
    static inline std::vector<std::pair<std::string, std::string>> progressionData;
    static inline std::vector<LegacyCollectionProgress> legacyCollection;
    static inline std::vector<LegacyCollectionProgress> legacyStoryItems;
    static inline std::filesystem::path databasePath;
};

} // namespace marivel
