/*
 * Defines the records that the JSON tests read and write, along with the enum names and type tags
 * they need. Each record has a static Describe that lists its JSON names and members; the order of
 * those calls is the order of the written text, whatever the order of the members in the struct.
 * Members left out of Describe do not exist for JSON, and initial values stand in for whatever a
 * document omits. The records nest: a Kid holds a PlayerProgress, and a queue holds messages, one
 * kind of which holds a Kid. Golden strings in the tests depend on these names, orders and
 * defaults.
 */
#pragma once

// Small records shaped like the app's user-data files, used by the JSON record tests.

#include "engine/json/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace json_test {

using engine::json::DateTime;
using engine::json::Fields;

// Values count from 0, so Received is 3 in documents that use numbers.
enum class ServerState { CreationProcess, Unsent, Sent, Received };
// The parameter has no name because its value is not used; its type alone selects this overload
// among the EnumNames functions.
constexpr auto EnumNames(ServerState) {
    using enum ServerState;
    return engine::json::MakeEnumNames<ServerState>(
        {{CreationProcess, "CreationProcess"}, {Unsent, "Unsent"}, {Sent, "Sent"}, {Received, "Received"}});
}

// The values are fixed and have gaps, because they appear as numbers in documents. Changing one
// would change the meaning of text already written.
enum class Language { _de = 9, _en = 11, _fr = 18 };
constexpr auto EnumNames(Language) {
    using enum Language;
    return engine::json::MakeEnumNames<Language>({{_de, "_de"}, {_en, "_en"}, {_fr, "_fr"}});
}

// Every initial value except the language is zero or false, so an empty document gives silent
// volumes.
struct Settings {
    float music_volume = 0;
    bool music_mute = false;
    float effects_volume = 0;
    bool effects_mute = false;
    bool show_splash_screen = false;
    Language language = Language::_en;

    static void Describe(Fields<Settings>& f) {
        f.Field("music_volume", &Settings::music_volume);
        f.Field("music_mute", &Settings::music_mute);
        f.Field("effects_volume", &Settings::effects_volume);
        f.Field("effects_mute", &Settings::effects_mute);
        f.Field("show_splash_screen", &Settings::show_splash_screen);
        // Without this the language would be written as a number, as StartupData does with the
        // same enum.
        f.Field("language", &Settings::language).EnumAsName();
    }
};

// Shows the opposite choices to Settings: flags that start as true and an enum written as its
// number.
struct StartupData {
    bool isNarrationEnabled = true;
    bool isBackgroundMusicEnabled = true;
    Language languageCode = Language::_en;
    bool hideIntroBanner = false;
    int startUpCount = 0;
    // Starts as 0001-01-01T00:00:00, which is written as a normal date-time and not as null.
    DateTime lastDateStarted;
    bool testTextOverFlow = false;

    static void Describe(Fields<StartupData>& f) {
        f.Field("isNarrationEnabled", &StartupData::isNarrationEnabled);
        f.Field("isBackgroundMusicEnabled", &StartupData::isBackgroundMusicEnabled);
        f.Field("languageCode", &StartupData::languageCode);
        f.Field("hideIntroBanner", &StartupData::hideIntroBanner);
        f.Field("startUpCount", &StartupData::startUpCount);
        f.Field("lastDateStarted", &StartupData::lastDateStarted);
        f.Field("testTextOverFlow", &StartupData::testTextOverFlow);
    }
};

struct AchievementProgress {
    // Empty is written as null, which keeps "no id" apart from an id of "".
    std::optional<std::string> id;
    int stars = 0;
    int progress = 0;
    const void* linkedAchievement = nullptr; // not part of the JSON form

    static void Describe(Fields<AchievementProgress>& f) {
        f.Field("id", &AchievementProgress::id);
        // This name and the next differ from their members, so renaming a member in C++ leaves the
        // documents as they are.
        f.Field("levels_complete", &AchievementProgress::stars);
        f.Field("count", &AchievementProgress::progress);
    }
};

struct StoryProgress {
    std::optional<std::string> id;
    int read_count = 0;
    bool is_downloaded = false;
    int collectibles_count = 0; // never read or written

    static void Describe(Fields<StoryProgress>& f) {
        f.Field("id", &StoryProgress::id);
        f.Field("read_count", &StoryProgress::read_count);
        f.Field("is_downloaded", &StoryProgress::is_downloaded);
    }
};

struct CollectibleSetItem {
    std::optional<std::string> item;
    int count = 0;

    static void Describe(Fields<CollectibleSetItem>& f) {
        f.Field("item", &CollectibleSetItem::item);
        f.Field("count", &CollectibleSetItem::count);
    }
};

struct CollectibleSetProgress {
    // Not optional, unlike the ids of the other progress records: an unset id is written as "" and
    // a null in a document leaves it unchanged.
    std::string id;
    std::vector<CollectibleSetItem> items;

    static void Describe(Fields<CollectibleSetProgress>& f) {
        f.Field("id", &CollectibleSetProgress::id);
        f.Field("items", &CollectibleSetProgress::items);
    }
};

// Groups the lists of one player's progress. Empty lists and maps are written as [] and {}, not
// left out.
struct PlayerProgress {
    std::vector<AchievementProgress> Achievements;
    std::vector<StoryProgress> Stories;
    std::vector<CollectibleSetProgress> collectibleProgress;
    // Story name to gem name to count. Both levels keep the order of insertion, which std::map
    // would lose, so a document read and written again keeps its key order.
    engine::json::OrderedMap<std::string, engine::json::OrderedMap<std::string, int>> gemsCollectedPerStory;

    static void Describe(Fields<PlayerProgress>& f) {
        f.Field("Achievements", &PlayerProgress::Achievements);
        f.Field("Stories", &PlayerProgress::Stories);
        // The member is called collectibleProgress, but documents know it only as "collections".
        f.Field("collections", &PlayerProgress::collectibleProgress);
        f.Field("gemsCollectedPerStory", &PlayerProgress::gemsCollectedPerStory);
    }
};

// Used both as an element of the kids list and inside AddKidMessage, so a change to its JSON form
// affects both documents.
struct Kid {
    ServerState serverState = ServerState::CreationProcess;
    PlayerProgress progress;
    // A missing or null avatar_id leaves this 2, so a reader cannot tell it from a 2 that was
    // written.
    int avatar_id = 2;
    int color_id = 2;
    std::optional<std::string> created_dt;
    // -1 is what a kid has until a document or the program gives it another id.
    int id = -1;
    std::optional<std::string> name;

    // The JSON form writes the progress before the state.
    static void Describe(Fields<Kid>& f) {
        f.Field("progress", &Kid::progress);
        // Written by name; a value outside the enumerators falls back to its number.
        f.Field("serverState", &Kid::serverState).EnumAsName();
        f.Field("avatar_id", &Kid::avatar_id);
        f.Field("color_id", &Kid::color_id);
        f.Field("created_dt", &Kid::created_dt);
        f.Field("id", &Kid::id);
        f.Field("name", &Kid::name);
    }
};

struct Token {
    std::string access_token;
    long expires_in = 0;

    static void Describe(Fields<Token>& f) {
        f.Field("access_token", &Token::access_token);
        f.Field("expires_in", &Token::expires_in);
    }
};

// Cannot be copied, because it owns its token through a unique_ptr; it has to be moved or passed
// by reference.
struct Account {
    std::optional<std::string> emailAddress;
    bool isEmailVerified = true;
    std::optional<std::string> username;
    // Sorted by name, so unlike the gem maps it does not keep the order of the document.
    std::map<std::string, int> previouslyDeletedKids;
    bool validToken = false;
    int lastUsedKidId = 0;
    std::unique_ptr<Token> token; // read from files of earlier versions, never written

    static void Describe(Fields<Account>& f) {
        f.Field("emailAddress", &Account::emailAddress);
        f.Field("isEmailVerified", &Account::isEmailVerified);
        f.Field("username", &Account::username);
        f.Field("previouslyDeletedKids", &Account::previouslyDeletedKids);
        f.Field("validToken", &Account::validToken);
        f.Field("lastUsedKidId", &Account::lastUsedKidId);
        // Reading creates the Token when the document has one. Writing leaves the member out
        // altogether, so it does not even appear as null.
        f.Field("token", &Account::token).NotWritten();
    }
};

// Queue messages: a polymorphic base and two derived kinds.
struct ServerMessage {
    // Has to be virtual: the queue deletes derived messages through pointers to this base. It also
    // makes the type polymorphic, which typeid and dynamic_cast need to find the real kind.
    virtual ~ServerMessage() = default;
    DateTime created;
    int kidId = 0;

    static void Describe(Fields<ServerMessage>& f) {
        f.Field("created", &ServerMessage::created);
        f.Field("kidId", &ServerMessage::kidId);
    }
};

struct UpdateStoryMessage : ServerMessage {
    std::optional<std::string> _storyId;

    static void Describe(Fields<UpdateStoryMessage>& f) {
        // Comes first so that "created" and "kidId" are written ahead of the derived member.
        // Without this call the base's members would be neither read nor written.
        f.Base<ServerMessage>();
        f.Field("_storyId", &UpdateStoryMessage::_storyId);
    }
};

struct AddKidMessage : ServerMessage {
    // Held by value, so the message carries its own copy, complete with progress.
    Kid kid;

    static void Describe(Fields<AddKidMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("kid", &AddKidMessage::kid);
    }
};

// Owns its messages; the element type is the base, so the derived kind of each one is known only
// at run time and needs a tag in the document.
struct QueueData {
    std::vector<std::unique_ptr<ServerMessage>> list;
    std::vector<std::unique_ptr<ServerMessage>> failList;

    static void Describe(Fields<QueueData>& f) {
        f.Field("list", &QueueData::list);
        f.Field("failList", &QueueData::failList);
    }
};

// Has to run before a queue with derived messages is read or written. Tests call it more than once
// in a process, which works because the results of RegisterType are ignored here. ServerMessage
// itself gets no tag, being the type assumed when a document has none.
inline void RegisterMessageTypes() {
    engine::json::RegisterType<ServerMessage, UpdateStoryMessage>(
        "OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel");
    engine::json::RegisterType<ServerMessage, AddKidMessage>("OAuthAPI.ApiLayer.AddKidMessage, Marivel");
}

} // namespace json_test
