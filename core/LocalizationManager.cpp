/*
 * Holds the app's string tables as JSON and answers key-path look-ups in them. ExecuteInit and
 * SetLanguage choose the language and layout direction, then FillJSONData starts a numbered batch
 * of four asynchronous loads through LoadTexts. Results are stored at a later frame unless a newer
 * batch has begun, and the fourth completion requests story 1 and raises UpdateLocalization.
 * CacheStoryJson loads a story table on demand and blocks until it is there. A missing string
 * table is replaced by the English one, and the language actually loaded is kept beside the table
 * so that text direction can follow it.
 */
#include "core/LocalizationManager.h"
#include "core/stories/StoryId.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/SerializableDictionary.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LanguageToUILayoutType.h"
#include "core/services/IUserSettings.h"
#include "engine/content/ContentCatalog.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace marivel {

namespace {

using engine::json::Json;

constexpr Languages kEnglish = Languages::_en;
// Must equal the number of LoadTable calls in FillJSONData. With a larger value CompleteOne would
// never reach it, and the update event of the batch would not be raised.
constexpr int kTablesPerBatch = 4;

// Every load batch gets a number never used before, also across resets of the service, so a
// completion can always tell whether it belongs to the batch in flight.
int nextBatch = 0;

// Text-group requests stay held until they end, so their completion is still reported.
std::vector<std::shared_ptr<engine::ContentOperation>>& PendingRequests() {
    static std::vector<std::shared_ptr<engine::ContentOperation>> requests;
    return requests;
}

// Empty pieces are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty piece.
// The result therefore has at least one element, which GrabJsonValue relies on when it calls
// front().
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            pieces.push_back(path.substr(start));
            return pieces;
        }
        pieces.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since it would match at every position
// and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string SourceName(LocalizationSource source) {
    auto name = engine::json::NameOfEnum(source);
    return name ? std::string(*name) : std::to_string(static_cast<int>(source));
}

// Null stands both for a missing member and for a value that is not an object, so a path that runs
// through a string or number counts as not found.
const Json* Member(const Json& object, const std::string& name) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Strings come back without JSON quotes; other values come back as JSON text, so the number 12
// gives "12" and a sub-object its serialized form.
std::string AsText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

// The instance is assigned in place, so references obtained from Instance() stay valid. The flag
// and the event live outside the instance and have to be cleared separately.
void LocalizationManager::ResetForTests() {
    Instance() = LocalizationManager{};
    LocalizationUpdated = false;
    UpdateLocalization().Clear();
}

engine::Event<>& LocalizationManager::UpdateLocalization() {
    static engine::Event<> event;
    return event;
}

engine::Event<>::Id LocalizationManager::SubscribeUpdateLocalization(Notify handler) {
    return UpdateLocalization().Subscribe(std::move(handler));
}

void LocalizationManager::UnsubscribeUpdateLocalization(engine::Event<>::Id id) {
    UpdateLocalization().Unsubscribe(id);
}

// An empty result marks a language value without a name. FillJSONData, CompleteOne and
// LoadStoryTable test for it to go straight to the English tables.
std::string LocalizationManager::LanguageName(Languages language) {
    auto name = engine::json::NameOfEnum(language);
    return name ? std::string(*name) : std::string();
}

std::vector<std::string> LocalizationManager::GetAllPrefixes() {
    std::vector<std::string> names;
    for (const auto& entry : EnumNames(Languages{})) {
        names.emplace_back(entry.name);
    }
    return names;
}

// --- Language and layout direction ---------------------------------------------------------

void LocalizationManager::Init(Languages language) {
    // Sets only the language and its layout direction. The tables in memory stay as they are until
    // FillJSONData is called and its results arrive.
    auto& self = Instance();
    self.languageCode = language;
    self.uiLayoutType = LanguageToUILayoutType::GetUILayoutTypeFromLanguage(language);
}

void LocalizationManager::ExecuteInit(void*) {
    // Without a stored setting the language already in languageCode is kept. The layout type and
    // the table addresses derive from it, so it has to be settled first.
    languageCode = Link<IUserSettings>::Get().SettingsLanguage().value_or(languageCode);
    uiLayoutType = LanguageToUILayoutType::GetUILayoutTypeFromLanguage(languageCode);
    FillJSONData();
}

void LocalizationManager::SetLanguage(Languages language) {
    auto& self = Instance();
    std::string name = LanguageName(language);
    engine::Log::Info(Constants::Tag(
        Constants::Colors::Important,
        "SetLanguage " + (name.empty() ? std::to_string(static_cast<int>(language)) : name) + " "));
    // Choosing the current language again loads nothing and raises no event.
    if (language == self.languageCode) {
        return;
    }
    // The language must change before FillJSONData, which builds the table addresses from
    // languageCode.
    Init(language);
    self.FillJSONData();
    // The cached stories are in the previous language. If they stayed, CacheStoryJson would find
    // the id and return without loading the new table.
    self.StoryCache.clear();
    self.StoryCacheLanguage.clear();
    if (GameManager::currentStoryInt) {
        CacheStoryJson(*GameManager::currentStoryInt);
    }
    // Raised while the new batch is still under way: the current story is already reloaded, but
    // the app, number and story-list tables are still the earlier ones. CompleteOne raises the
    // event again once the batch is complete.
    UpdateLocalization().Invoke();
}

bool LocalizationManager::IsTextRightToLeft() {
    return Instance().uiLayoutType == UILayoutType::RightToLeft;
}

// Gives the language of the table now held, which differs from languageCode after an English
// fallback or while a switch is still loading. Sources without a table of their own, and a current
// story that is not cached, report languageCode.
Languages LocalizationManager::TextLanguage(LocalizationSource source) {
    auto& self = Instance();
    switch (source) {
    case LocalizationSource::App:
        return self.appTableLanguage_;
    case LocalizationSource::Numbers:
        return self.numbersTableLanguage_;
    case LocalizationSource::Stories:
        return self.storiesTableLanguage_;
    case LocalizationSource::CurrentStory:
        if (GameManager::currentStoryInt) {
            auto found = self.StoryCacheLanguage.find(*GameManager::currentStoryInt);
            if (found != self.StoryCacheLanguage.end()) {
                return found->second;
            }
        }
        return self.languageCode;
    default:
        return self.languageCode;
    }
}

bool LocalizationManager::IsTextRightToLeft(LocalizationSource source) {
    const Languages language = TextLanguage(source);
    // For the current language the stored layout type decides, so a value set through
    // SetUILayoutType counts here too. A table in another language takes the direction of that
    // language instead.
    if (language == Instance().languageCode) {
        return IsTextRightToLeft();
    }
    return LanguageToUILayoutType::GetUILayoutTypeFromLanguage(language) == UILayoutType::RightToLeft;
}

UILayoutType LocalizationManager::GetUILayoutType() {
    return Instance().uiLayoutType;
}

void LocalizationManager::SetUILayoutType(UILayoutType layout) {
    Instance().uiLayoutType = layout;
}

// The reference points into languagesAvailable, which StoreTable clears when a new language list
// arrives, so it should not be kept across a language switch. Before the first list is stored
// every language throws.
const Localization::LanguageData& LocalizationManager::GetLanguageDataByLanguage(Languages language) const {
    auto found = languagesAvailable.find(language);
    if (found == languagesAvailable.end()) {
        throw KeyNotFoundError(LanguageName(language) + " not found in languagesAvailable");
    }
    return found->second;
}

// --- Load batches ----------------------------------------------------------------------------

namespace {

// One text-group request of the service. Its results are handed on at the next frame's routine
// pass, never from inside the catalog: the catalog also reports while a blocking load elsewhere
// drives it (a story table in the middle of a language switch), and a result delivered there
// would land between the steps of that switch.
struct TextRequest {
    std::function<void(const Json&)> each;
    std::function<void(int)> ended;
    // Counts the parsed documents handed to the callback over all passes; zero at the end tells
    // the caller that nothing usable came.
    int delivered = 0;
    bool hasEnded = false;
    bool flushScheduled = false;
    std::vector<Json> arrived;
};

engine::Routine<> DeliverNextFrame(std::shared_ptr<TextRequest> request) {
    co_await engine::NextFrame{};
    // Reset before the callbacks run, so that a text arriving during them schedules a pass of its
    // own. The documents are moved out for the same reason: the loop must not walk a vector that
    // is being appended to.
    request->flushScheduled = false;
    auto documents = std::move(request->arrived);
    request->arrived.clear();
    for (const auto& document : documents) {
        ++request->delivered;
        request->each(document);
    }
    // Comes after the loop so that the count includes this pass. The callback is moved out before
    // the call, so it runs at most once even if another pass follows.
    if (request->hasEnded && request->ended) {
        auto ended = std::move(request->ended);
        request->ended = nullptr;
        ended(request->delivered);
    }
}

// Arrivals before the pass share one routine: three texts and the completion lead to a single pass
// with three document calls and then ended(3).
void ScheduleDelivery(const std::shared_ptr<TextRequest>& request) {
    if (!request->flushScheduled) {
        request->flushScheduled = true;
        engine::Routines::StartGlobal(DeliverNextFrame(request));
    }
}

} // namespace

void LocalizationManager::LoadTexts(const std::string& address, std::function<void(const Json&)> each,
                                    std::function<void(int delivered)> ended) {
    auto& pending = PendingRequests();
    // Finished requests are dropped here, at the next load, and not from their own completion
    // callback.
    std::erase_if(pending, [](const auto& operation) { return operation->IsDone(); });
    auto request = std::make_shared<TextRequest>();
    request->each = std::move(each);
    request->ended = std::move(ended);
    auto operation = engine::ContentCatalog::Instance().LoadAllText(
        address, [request](const std::string& key, const std::string& text) {
            std::string error;
            auto document = engine::json::Parse(text, &error);
            if (!document) {
                // A text that does not parse is not counted as delivered. If it was the only one,
                // the request ends with 0 and the caller falls back just as for a missing file.
                engine::Log::Error("The text asset " + key + " is not JSON: " + error);
                return;
            }
            request->arrived.push_back(std::move(*document));
            ScheduleDelivery(request);
        });
    operation->OnCompleted([request] {
        request->hasEnded = true;
        ScheduleDelivery(request);
    });
    if (!operation->IsDone()) {
        pending.push_back(std::move(operation));
    }
}

void LocalizationManager::FillJSONData() {
    // The new number makes results of earlier requests stale: their callbacks compare it and
    // return, so they neither overwrite a table nor add to the progress count, which starts again
    // at zero.
    batch_ = ++nextBatch;
    _asyncLoadProgress = 0;
    bool known = !LanguageName(languageCode).empty();
    if (!known) {
        engine::Log::Error("Language " + std::to_string(static_cast<int>(languageCode)) +
                           " has no string tables; its texts come from the English tables");
    }
    // A language without a name goes straight to the English tables. The language list has one
    // address for all languages, so the flag has no effect on it.
    LoadTable(Table::App, batch_, !known);
    LoadTable(Table::Numbers, batch_, !known);
    LoadTable(Table::Stories, batch_, !known);
    LoadTable(Table::Languages, batch_, false);
}

void LocalizationManager::LoadTable(Table table, int batch, bool english) {
    std::string address;
    if (table == Table::Languages) {
        address = LanguageList;
    } else {
        const char* prefix = table == Table::App       ? AppTable
                             : table == Table::Numbers ? NumbersTable
                                                       : StoriesTable;
        address = AssetManager::GetAssetLoadingName(prefix + LanguageName(english ? kEnglish : languageCode));
    }
    LoadTexts(
        address,
        [table, batch, english](const Json& document) {
            auto& self = Instance();
            // Checked before languageCode is read, because that happens only at delivery; after a
            // switch an old table would otherwise be stored under the new language.
            if (batch != self.batch_) {
                return; // a later language switch replaced this batch
            }
            self.StoreTable(table, document, english ? kEnglish : self.languageCode);
            self.CompleteOne(batch);
        },
        [table, batch, english, address](int delivered) {
            auto& self = Instance();
            // A delivered table has already been counted by the document callback, so only an
            // empty request needs handling here.
            if (delivered > 0 || batch != self.batch_) {
                return;
            }
            if (table != Table::Languages && !english && self.languageCode != kEnglish) {
                engine::Log::Error("The string table " + address + " could not be loaded; the texts of " +
                                   LanguageName(self.languageCode) + " come from the English table");
                // The retry stays in the same batch and the failed attempt is not counted; the
                // table counts once the English request delivers or fails. The english flag then
                // prevents another retry.
                self.LoadTable(table, batch, true);
                return;
            }
            // Nothing to fall back to: count the table as done so texts do not wait for ever.
            engine::Log::Error("The string table " + address + " could not be loaded");
            self.CompleteOne(batch);
        });
}

void LocalizationManager::StoreTable(Table table, const Json& document, Languages language) {
    switch (table) {
    case Table::App:
        generallAppUIStringsJSON = document;
        appTableLanguage_ = language;
        break;
    case Table::Numbers:
        numbersJSON = document;
        numbersTableLanguage_ = language;
        break;
    case Table::Stories:
        listofStoriesJSON = document;
        storiesTableLanguage_ = language;
        break;
    case Table::Languages: {
        auto read = engine::json::FromJson<Localization::LanguageDataset>(document);
        if (!read.Ok() || !read.value) {
            engine::Log::Error("The language list could not be read: " + read.error);
            // An unreadable list leaves the earlier entries in place. The caller still counts the
            // table, so the batch can finish.
            return;
        }
        languagesAvailable.clear();
        for (auto& language : read.value->languages) {
            // The id is copied first because the entry is moved from in the next statement, and
            // the message about a duplicate still needs it.
            Languages id = language.language_id;
            if (!languagesAvailable.emplace(id, std::move(language)).second) {
                engine::Log::Error("The language list names " + LanguageName(id) +
                                   " twice; the first entry is used");
            }
        }
        break;
    }
    }
}

void LocalizationManager::CompleteOne(int batch) {
    if (batch != batch_) {
        return;
    }
    ++_asyncLoadProgress;
    // Only the exact fourth completion goes on. The comparison is by equality, so a count beyond 4
    // would not raise the event again.
    if (_asyncLoadProgress != kTablesPerBatch) {
        return;
    }
    // This only starts the request; its result comes a frame later at the earliest. Listeners of
    // the event below may therefore run before story 1 is in StoryCache.
    LoadFirstStory(batch, LanguageName(languageCode).empty());
    LocalizationUpdated = true;
    UpdateLocalization().Invoke();
}

// Stands outside the four counted tables, so a failure delays nobody. A result replaces an entry
// that CacheStoryJson may have stored for story 1 meanwhile.
void LocalizationManager::LoadFirstStory(int batch, bool english) {
    std::string address = StoryTable + std::to_string(GameManager::Story1Number) +
                          LanguageName(english ? kEnglish : languageCode);
    LoadTexts(
        address,
        [batch, english](const Json& document) {
            auto& self = Instance();
            if (batch == self.batch_) {
                self.StoryCache[GameManager::Story1Number] = document;
                self.StoryCacheLanguage[GameManager::Story1Number] = english ? kEnglish : self.languageCode;
            }
        },
        [batch, english, address](int delivered) {
            auto& self = Instance();
            if (delivered > 0 || batch != self.batch_) {
                return;
            }
            if (!english && self.languageCode != kEnglish) {
                engine::Log::Error("The story table " + address +
                                   " could not be loaded; the English one is used");
                self.LoadFirstStory(batch, true);
            } else {
                engine::Log::Error("The story table " + address + " could not be loaded");
            }
        });
}

// --- Story tables ----------------------------------------------------------------------------

Json LocalizationManager::LoadStoryTable(int storyId, Languages language, Languages& from) {
    std::string name = LanguageName(language);
    if (language != kEnglish && !name.empty()) {
        try {
            Json table =
                AssetManager::GetJsonAsTypeSynchronous<Json>(StoryTable + std::to_string(storyId) + name);
            // Set only after the load has succeeded, so the caller never records a language whose
            // table was not obtained. A runtime_error leads on to the English table, while a
            // failure of that one passes to the caller.
            from = language;
            return table;
        } catch (const std::runtime_error& e) {
            engine::Log::Error(std::string(e.what()) + "; the English story table is used");
        }
    }
    Json table = AssetManager::GetJsonAsTypeSynchronous<Json>(StoryTable + std::to_string(storyId) +
                                                              LanguageName(kEnglish));
    from = kEnglish;
    return table;
}

void LocalizationManager::CacheStoryJson(int storyId) {
    auto& self = Instance();
    if (self.StoryCache.contains(storyId)) {
        return;
    }
    Languages from = kEnglish;
    // The right side is evaluated before the entry is created, so a throwing load leaves no empty
    // entry behind and a later call tries again.
    self.StoryCache[storyId] = LoadStoryTable(storyId, self.languageCode, from);
    self.StoryCacheLanguage[storyId] = from;
}

// The pointer refers into StoryCache and ends with its entry, for example when SetLanguage clears
// the cache. An uncached story throws, whereas a cached table without a "strings" object gives
// null.
const Json* LocalizationManager::GetStoryStringsObject(int storyId) {
    auto& cache = Instance().StoryCache;
    auto found = cache.find(storyId);
    if (found == cache.end()) {
        throw KeyNotFoundError(std::to_string(storyId) + " not found in StoryCache");
    }
    const Json* strings = Member(found->second, "strings");
    return strings && strings->is_object() ? strings : nullptr;
}

// --- Look-ups --------------------------------------------------------------------------------

std::string LocalizationManager::GrabJsonValue(const std::string& path, const Json& json,
                                               LocalizationSource source) {
    std::string walked = path;
    auto pieces = SplitPath(walked);
    const Json* node = Member(json, pieces.front());
    const std::string gospel = StoryId(StoryId::Gospel).Key();
    // Second attempt for one story whose key has two spellings: if the first piece is missing, the
    // key is replaced by its progress form throughout the path. Paths containing "sounds/" keep
    // their spelling.
    if (!node && walked.find(gospel) != std::string::npos && walked.find("sounds/") == std::string::npos) {
        walked = ReplaceAll(walked, gospel, StoryId(StoryId::Gospel).ProgressKey());
        engine::Log::Info(Constants::Tag(Constants::Colors::Important, " path changed to " + walked));
        pieces = SplitPath(walked);
        node = Member(json, pieces.front());
    }
    // A missing first piece returns the error as visible text, whereas a missing deeper piece
    // throws KeyNotFoundError below. Callers have to expect both.
    if (!node) {
        std::string message = "No Json token of path \"" + walked + "\" found in source " +
                              SourceName(source) + " \"" + pieces.front() + "\"";
        engine::Log::Error(message);
        return "ERROR: " + message;
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        // Keys below the first level may themselves contain a slash after "sounds", so two pieces
        // are joined: "a/sounds/b/c" is looked up as "a", then "sounds/b", then "c".
        if (piece == "sounds") {
            if (i + 1 >= pieces.size()) {
                throw KeyNotFoundError("The key path \"" + walked + "\" ends in \"sounds\" (source " +
                                       SourceName(source) + ")");
            }
            piece += "/" + pieces[++i];
        }
        node = Member(*node, piece);
        if (!node) {
            throw KeyNotFoundError("The key \"" + piece + "\" of path \"" + walked +
                                   "\" was not found in source " + SourceName(source));
        }
    }
    return AsText(*node);
}

// An empty optional means that the table is not there yet or that the source has none, as for
// Audio. A key missing from a loaded table is instead handled by GrabJsonValue.
std::optional<std::string> LocalizationManager::GetValueDirectly(LocalizationSource source,
                                                                 const std::string& entryPath) {
    auto& self = Instance();
    const Json* table = nullptr;
    switch (source) {
    case LocalizationSource::App:
        table = &self.generallAppUIStringsJSON;
        break;
    case LocalizationSource::Numbers:
        table = &self.numbersJSON;
        break;
    case LocalizationSource::Stories:
        table = &self.listofStoriesJSON;
        break;
    case LocalizationSource::CurrentStory: {
        if (!GameManager::currentStoryInt) {
            throw std::logic_error("No story is current for the key path \"" + entryPath + "\"");
        }
        auto found = self.StoryCache.find(*GameManager::currentStoryInt);
        if (found == self.StoryCache.end() || found->second.is_null()) {
            return std::nullopt;
        }
        return GrabJsonValue(entryPath, found->second, source);
    }
    case LocalizationSource::None:
        // Without a source the path is itself the text and is returned unchanged.
        return entryPath;
    case LocalizationSource::Audio:
        return std::nullopt;
    }
    if (!table || table->is_null()) {
        return std::nullopt;
    }
    return GrabJsonValue(entryPath, *table, source);
}

std::optional<std::string> LocalizationManager::GetStoryValueDirectly(int storyId,
                                                                      const std::string& entryPath) {
    auto& cache = Instance().StoryCache;
    auto found = cache.find(storyId);
    if (found == cache.end()) {
        throw KeyNotFoundError(std::to_string(storyId) + " not found in StoryCache");
    }
    // Reads the given story, whichever one is current. The Audio source passed here only labels
    // the error messages; it does not choose the table.
    return GrabJsonValue(entryPath, found->second, LocalizationSource::Audio);
}

} // namespace marivel
