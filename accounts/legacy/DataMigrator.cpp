/*
 * Imports the legacy key/value database in two phases that share static fields.
 * InitializeAndMigrateSettings copies the database into the data folder, chooses a mode from the
 * rows present, keeps the row texts and applies settings and language at once. MigrateGameplay
 * must run after it in the same process, since it works from that mode and those texts: it builds
 * the kids, fills each through ImportProgress and replaces the stored list. The 'migrated' row,
 * written by StopFutureMigrations, makes later starts leave early with Mode::Nothing, which turns
 * the second phase into a no-op.
 */
#include "accounts/legacy/DataMigrator.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
#include "accounts/legacy/StoreDB.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "engine/core/CheckedArithmetic.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace marivel {

namespace fs = std::filesystem;

namespace {

void Important(const std::string& text) {
    engine::Log::Info(Constants::Tag(Constants::Colors::Important, text));
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes outside ASCII can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<int> IntOf(const engine::json::Json& value) {
    // Only JSON integers pass; 2.5 or "2" gives no value, and the callers then drop that entry
    // instead of counting it as zero.
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    return std::nullopt;
}

// The "c" count of an answer or read entry.
std::optional<int> CountOf(const engine::json::Json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    auto c = entry.find("c");
    return c == entry.end() ? std::nullopt : IntOf(*c);
}

// An object of id -> count, as the set items and the gems per story are stored.
std::vector<DataMigrator::SetItem> ItemsOf(const engine::json::Json& value) {
    std::vector<DataMigrator::SetItem> items;
    if (!value.is_object()) {
        return items;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Entries without an integer count are skipped one by one, so {"a": 2, "b": "x"} still
        // yields a with 2.
        if (auto count = IntOf(it.value())) {
            items.push_back({it.key(), *count});
        }
    }
    return items;
}

} // namespace

Kid DataMigrator::LegacyKid::ToKid() const {
    // Progress is left at its defaults here; ImportProgress fills it later from the kid's own row.
    Kid kid;
    kid.avatar_id = avatarId;
    kid.color_id = colorId;
    kid.created_dt = createdDt;
    kid.id = id;
    kid.name = name;
    return kid;
}

std::optional<fs::path> DataMigrator::LegacySourcePath() {
    std::optional<fs::path> folder = legacySourceFolder;
    if (!folder) {
        std::string pref = PlayerPrefs::Get().GetString("LegacyDatabaseFolder");
        if (!pref.empty()) {
            folder = fs::path(pref);
        }
    }
    if (!folder) {
        return std::nullopt;
    }
    // The path is put together without looking at the disk; CopyDatabaseToExternalStorage checks
    // that the file exists.
    return *folder / databaseName;
}

void DataMigrator::ResetForTests() {
    mode_ = Mode::Nothing;
    languageId.reset();
    settings.reset();
    kidsJSON.reset();
    accountInfo.reset();
    progressionData.clear();
    legacyCollection.clear();
    legacyStoryItems.clear();
    databasePath.clear();
    legacySourceFolder.reset();
}

void DataMigrator::CopyDatabaseToExternalStorage(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    if (fs::exists(target, ec)) {
        return; // an existing copy holds the marker row and is never replaced
    }
    if (source.empty() || !fs::exists(source, ec)) {
        engine::Log::Info("Internal database does not exist.");
        return;
    }
    engine::FileReadResult read = engine::AtomicFile::Read(source);
    // Holds the read error first; Write runs only after a good read and gets the same string, so
    // the log line below names whichever step failed.
    std::string error = read.error;
    if (read.Ok() && engine::AtomicFile::Write(target, read.contents, &error)) {
        engine::Log::Info("Database copied to external storage successfully.");
        return;
    }
    engine::Log::Error("Failed to copy database: " + error);
}

void DataMigrator::StopFutureMigrations() {
    // Opens the database by name in its own connection, so the marker lands in the copy and
    // callers need not pass theirs.
    engine::DataService db(databaseName);
    db.Execute("insert into data (key, value) values ('migrated', 'true')");
}

void DataMigrator::InitializeAndMigrateSettings() {
    // Clears what an earlier run left behind. Each early return below then leaves Mode::Nothing,
    // and MigrateGameplay does nothing.
    mode_ = Mode::Nothing;
    progressionData.clear();
    languageId.reset();
    settings.reset();
    kidsJSON.reset();
    accountInfo.reset();
    databasePath = engine::DataFolder::Current().Root() / databaseName;

    CopyDatabaseToExternalStorage(LegacySourcePath().value_or(fs::path()), databasePath);
    std::error_code ec;
    if (!fs::exists(databasePath, ec)) {
        engine::Log::Info("[DATA MIGRATOR] No Database found at: " + databasePath.string());
        return;
    }

    engine::DataService db(databaseName);
    if (!db.IsOpen()) {
        return;
    }
    auto migrated = db.QueryCount("select count(*) from data where key = 'migrated'");
    // A failed query is kept apart from a count of 0: without a readable table no marker is
    // written, so the next start tries again.
    if (!migrated) {
        engine::Log::Error("[DATA MIGRATOR] The database has no readable 'data' table; nothing is imported");
        return;
    }
    if (*migrated > 0) {
        return;
    }
    if (db.QueryCount("SELECT count(*) FROM data").value_or(0) == 0) {
        Important("No data in 'data': ");
        StopFutureMigrations();
        return;
    }
    if (db.QueryCount(
              "select count(*) from data where key = 'default_data' and value is not null and value != ''")
            .value_or(0) > 0) {
        mode_ = Mode::Offline;
    }
    // Tested after 'default_data' so that it wins: a database with both rows filled ends in
    // Mode::Accounts, not Offline.
    if (db.QueryCount("select count(*) from data where key = 'kids' and value is not null and value != ''")
            .value_or(0) > 0) {
        mode_ = Mode::Accounts;
    }
    if (mode_ == Mode::Nothing) {
        Important("No data in 'default_data' or 'kids': ");
        StopFutureMigrations();
        return;
    }

    for (auto& [key, value] : db.QueryPairs("SELECT key, value FROM data")) {
        // Order matters in this chain: exact names come first, then the "_data" test, then the
        // looser "kids" and "current_user" searches. A key holding both "_data" and "kids"
        // therefore counts as progress.
        std::string lower = Lower(key);
        if (lower == "language_id") {
            languageId = value;
        } else if (lower == "settings_qel") {
            settings = value;
        } else if (lower.find("_data") != std::string::npos) {
            // The part before the first underscore names the owner: "default_data" gives "default"
            // and "12_data" gives "12", which MigrateGameplay matches against kid ids.
            std::string progressKey = key.substr(0, key.find('_'));
            bool taken = std::any_of(progressionData.begin(), progressionData.end(),
                                     [&](const auto& entry) { return entry.first == progressKey; });
            // The first filled row for an owner wins. An empty or null row is not stored and so
            // does not block a later filled one.
            if (taken) {
                engine::Log::Warning("DataMigrator: a second progress row for \"" + progressKey +
                                     "\" was ignored");
            } else if (value && !value->empty()) {
                progressionData.emplace_back(progressKey, *value);
            }
        } else if (lower.find("kids") != std::string::npos) {
            kidsJSON = value;
        } else if (lower.find("current_user") != std::string::npos) {
            accountInfo = value;
        }
    }

    // Applied even when the rows are absent: missing settings become the defaults and a missing
    // language becomes `_en`.
    if (UserData* data = UserDataManager::Data()) {
        data->ForceSettings(StoreDB::SettingsJSONToObject(settings));
    }
    UserDataManager::SetLanguage(StoreDB::ParseLanguage(languageId));
    if (mode_ == Mode::Accounts) {
        GameManager::promptForLoginAtStartup = true;
        Important("promptForLoginAtStartup True");
    }
    if (UserData* data = UserDataManager::Data()) {
        data->SerializeSettings();
    }
}

bool DataMigrator::ImportProgress(Kid& kid, const std::string& text) {
    // Appends to the lists in kid.progress without looking for entries already there, so it
    // expects a kid whose progress is still empty. Entries of the wrong shape are skipped and the
    // rest is still imported.
    std::string error;
    std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("DataMigrator: the progress of kid " + std::to_string(kid.id) +
                             " is not a JSON object and was not imported");
        return false;
    }
    const engine::json::Json& json = *parsed;
    PlayerProgress& progress = kid.progress;

    if (auto answers = json.find("cat_answer"); answers != json.end() && answers->is_object()) {
        for (auto it = answers->begin(); it != answers->end(); ++it) {
            // An entry such as "q1": {"c": 3} becomes the pair q1 and 3; one without an integer
            // "c" is left out.
            if (auto c = CountOf(it.value())) {
                progress.Questions.emplace_back(it.key(), *c);
            }
        }
    }
    if (auto reads = json.find("cat_read"); reads != json.end() && reads->is_object()) {
        for (auto it = reads->begin(); it != reads->end(); ++it) {
            if (auto c = CountOf(it.value())) {
                StoryProgress story;
                story.id = it.key();
                story.read_count = *c;
                story.is_downloaded = false;
                progress.Stories.push_back(std::move(story));
            }
        }
    }

    // These lists are static and shared between calls; without clearing them, the sets and gems of
    // the previous kid would be recorded for this one too.
    legacyCollection.clear();
    legacyStoryItems.clear();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& name = it.key();
        const engine::json::Json& value = it.value();
        if (StartsWith(name, "ach_")) {
            auto read = engine::json::FromJson<AchievementProgress>(value);
            if (read.Ok() && read.value) {
                // The member name in the outer object is the id, so it replaces whatever id the
                // value itself carried.
                read.value->id = name;
                progress.Achievements.push_back(std::move(*read.value));
            }
        } else if (StartsWith(name, "ch_")) {
            auto read = engine::json::FromJson<ChallengeProgress>(value);
            if (read.Ok() && read.value) {
                read.value->id = name;
                progress.Challenges.push_back(std::move(*read.value));
            }
        } else if (StartsWith(name, "cp_")) {
            legacyCollection.push_back({name, ItemsOf(value)});
        } else if (StartsWith(name, "story") && !value.is_number_integer()) {
            // The story key keeps its trailing underscore: "story7_gems" gives "story7_". A name
            // without an underscore gives an empty key.
            auto underscore = name.find('_');
            std::string storyKey =
                underscore == std::string::npos ? std::string() : name.substr(0, underscore + 1);
            legacyStoryItems.push_back({storyKey, ItemsOf(value)});
        }
    }

    Important("Challenges migrated: " + std::to_string(progress.Challenges.size()));
    Important("Questions migrated: " + std::to_string(progress.Questions.size()));
    Important("Stories migrated: " + std::to_string(progress.Stories.size()));

    // Called after the loops above so that the imported questions and achievements are in place,
    // and before the log line that counts the achievements.
    progress.HandleQuestionAchievements(false);
    Important("MigrateAchievements " + std::to_string(progress.Achievements.size()));

    int items = 0;
    for (const LegacyCollectionProgress& set : legacyCollection) {
        for (const SetItem& item : set.items) {
            progress.RecordCollectible(set.setId, item.id, std::nullopt, item.count);
            ++items;
        }
    }
    Important("Collectibles migrated: " + std::to_string(items));
    int gems = 0;
    for (const LegacyCollectionProgress& story : legacyStoryItems) {
        for (const SetItem& item : story.items) {
            // The argument order differs from RecordCollectible: here the item comes first and the
            // story second. The total adds up counts, while the one for collectibles counts
            // entries: items of 3 and 2 give 5 here but 2 there.
            progress.RecordGemsCollected(item.id, story.setId, item.count);
            gems = engine::SaturatingAdd(gems, item.count);
        }
    }
    Important("Story collectibles migrated: " + std::to_string(gems));
    // An empty object also gets here, so {} counts as imported for the caller's `found`.
    return true;
}

void DataMigrator::MigrateGameplay() {
    if (mode_ == Mode::Nothing) {
        return;
    }
    if (mode_ == Mode::Accounts) {
        // Account users get no local import: the first phase has already asked for the login
        // prompt, and only the marker is left to write.
        StopFutureMigrations();
        return;
    }
    UserData* data = UserDataManager::Data();
    // Leaves without the marker, so the import is tried again at the next start.
    if (!data) {
        return;
    }
    // Built aside from data->kids, which stays untouched until it is certain that something was
    // imported.
    KidList kids;
    if (kidsJSON && !kidsJSON->empty()) {
        auto read = engine::json::FromString<std::vector<LegacyKid>>(*kidsJSON);
        if (read.Ok() && read.value) {
            for (const LegacyKid& legacy : *read.value) {
                kids.push_back(std::make_shared<Kid>(legacy.ToKid()));
            }
        } else {
            engine::Log::Warning("DataMigrator: the legacy kid list is unreadable (" + read.error + ")");
        }
    }
    bool found = !kids.empty();

    for (const auto& [key, json] : progressionData) {
        KidPtr kid;
        if (key == "default") {
            kid = std::make_shared<Kid>();
            // The "default" row belongs to no listed kid, so it gets a new one with id -1, added
            // behind those from the kid list.
            kid->id = -1;
            kids.push_back(kid);
        } else {
            int id = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            // Both checks are needed: from_chars reads 12 from "12a" without an error, and only
            // the end position shows that text was left over.
            if (ec == std::errc{} && end == key.data() + key.size()) {
                for (const KidPtr& candidate : kids) {
                    if (candidate->id == id) {
                        kid = candidate;
                        break;
                    }
                }
            }
            if (!kid) {
                engine::Log::Warning("DataMigrator: the progress row \"" + key + "\" names no legacy kid");
                continue;
            }
            kid->serverState = ServerState::Sent;
        }
        // ImportProgress stands on the left of || on purpose; the other way round, it would be
        // skipped for every row once `found` is true.
        found = ImportProgress(*kid, json) || found;
        engine::Log::Info(kid->ToString());
    }

    if (!found) {
        // Nothing readable came from the old app: the kids on the device stay as they are.
        engine::Log::Warning("DataMigrator: the legacy data holds nothing to import; nothing is replaced");
        StopFutureMigrations();
        return;
    }

    // The imported data is saved (each file replaced atomically) before the marker is written, so
    // a run killed on the way imports again at the next start, from the same rows, to the same
    // result; and before the marker nothing of the old files is deleted.
    data->kids = std::move(kids);
    if (!data->kids->empty()) {
        UserDataManager::SetCurrentKid(data->kids->front());
    }
    // Account and token reply are dropped before Serialize, so the save runs without the old
    // sign-in.
    data->account.reset();
    APIRequest::tokenResponse.reset();
    UserDataManager::Serialize();
    StoreFile::DeleteToken();
    StopFutureMigrations();
}

} // namespace marivel
