#pragma once

#include "core/Languages.h"
#include "core/UILayoutType.h"
#include "core/localization/LanguageData.h"
#include "core/localization/LocalizationSource.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// A parameterless notification: the callback type of LocalizationManager::UpdateLocalization.
using Notify = std::function<void()>;

// The process-wide localisation service: the current language and its layout direction, the
// language's app, numbers and story-list tables and the language list (loaded from the
// content catalog in one batch per language), the string tables of the stories opened so far,
// key-path look-ups, and the notification that makes every text render again.
//
// Load batches: each language switch starts a new batch and the last one requested wins;
// completions of an earlier batch are dropped, so tables of two languages never mix. A table
// that the catalog cannot deliver, or a language without tables, is logged and its texts come
// from the English table, so no text waits for ever. Main thread only.
class LocalizationManager : public IScheduledStartup {
public:
    static constexpr const char* AppTable = "localizedStrings_app";
    static constexpr const char* NumbersTable = "localizedStrings_numbers";
    static constexpr const char* StoriesTable = "localizedStrings_stories";
    static constexpr const char* StoryTable = "localizedStrings_story";
    static constexpr const char* LanguageList = "languages";

    static LocalizationManager& Instance();
    // Forgets the instance, the gate and every subscriber (tests and a fresh engine).
    static void ResetForTests();

    // The gate that text rendering waits for: false until the first complete load batch.
    static inline bool LocalizationUpdated = false;
    static engine::Event<>& UpdateLocalization();
    static engine::Event<>::Id SubscribeUpdateLocalization(Notify handler);
    static void UnsubscribeUpdateLocalization(engine::Event<>::Id id);

    Languages languageCode = Languages::_en;
    engine::json::Json generallAppUIStringsJSON;
    engine::json::Json numbersJSON;
    engine::json::Json listofStoriesJSON;
    std::map<Languages, Localization::LanguageData> languagesAvailable;
    UILayoutType uiLayoutType = UILayoutType::LeftToRight;
    std::map<int, engine::json::Json> StoryCache;
    // The language each cached story table came from (English when the language has none).
    std::map<int, Languages> StoryCacheLanguage;
    int _asyncLoadProgress = 0;

    float Weight() const override { return 0.5f; }
    // Start-up step: takes the settings' language, then loads its tables.
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    // Sets the language and its layout direction; loads nothing.
    static void Init(Languages language);
    // The language switch: new tables, an empty story cache (the current story's table is
    // loaded again at once) and a re-render.
    static void SetLanguage(Languages language);
    Languages GetCurrentLanguageCode() const { return languageCode; }

    // The text at a key path of a table, or nothing while that table has not arrived. A
    // missing first member gives "ERROR: " and the logged message; a missing deeper member
    // raises KeyNotFoundError. CurrentStory with no current story raises std::logic_error.
    static std::optional<std::string> GetValueDirectly(LocalizationSource source,
                                                       const std::string& entryPath);
    // A look-up in a cached story table (labelled Audio in messages); an uncached story
    // raises KeyNotFoundError.
    static std::optional<std::string> GetStoryValueDirectly(int storyId, const std::string& entryPath);
    // The key-path walk over one table.
    static std::string GrabJsonValue(const std::string& path, const engine::json::Json& json,
                                     LocalizationSource source);

    // Makes sure the story's table of the current language is cached (blocking load). Falls
    // back to the English table when the language has none; raises std::runtime_error when
    // neither can be loaded.
    static void CacheStoryJson(int storyId);
    // The "strings" object of a cached story table; null when it is missing or not an object.
    // An uncached story raises KeyNotFoundError.
    static const engine::json::Json* GetStoryStringsObject(int storyId);

    // Raises KeyNotFoundError for a language the language list does not hold.
    const Localization::LanguageData& GetLanguageDataByLanguage(Languages language) const;

    static bool IsTextRightToLeft();
    // The language whose table gives a source's texts now: the current language, or the one its
    // texts still come from (English for a language without tables, the previous language until
    // a switch's new tables arrive).
    static Languages TextLanguage(LocalizationSource source);
    // Whether a source's texts are laid out right to left (and their digit runs reversed): as
    // the layout direction while they come from the current language's table, else as their
    // own language reads, so an English fallback line is never laid out backwards.
    static bool IsTextRightToLeft(LocalizationSource source);
    static UILayoutType GetUILayoutType();
    static void SetUILayoutType(UILayoutType layout);

    // The names of all languages in numeric order.
    static std::vector<std::string> GetAllPrefixes();
    // The member name of a language ("_en"); empty for a number outside the enumeration.
    static std::string LanguageName(Languages language);

    // Asks the content catalog for every text asset under `address` and calls `callback` with
    // each one read into a T. Asynchronous in spite of its name; unreadable texts are logged.
    template <class T>
    static void LoadAssetSynchronously(const std::string& address, std::function<void(T)> callback) {
        LoadTexts(address, [callback = std::move(callback), address](const engine::json::Json& document) {
            if constexpr (std::is_same_v<T, engine::json::Json>) {
                callback(document);
            } else {
                auto read = engine::json::FromJson<T>(document);
                if (!read.Ok() || !read.value) {
                    engine::Log::Error("The text asset " + address +
                                       " does not hold the expected record: " + read.error);
                    return;
                }
                callback(std::move(*read.value));
            }
        });
    }

private:
    enum class Table { App, Numbers, Stories, Languages };

    // Loads every text under `address`, calling `each` with each parsed document, and `ended`
    // (when given) with the number of documents delivered once the request has ended.
    static void LoadTexts(const std::string& address, std::function<void(const engine::json::Json&)> each,
                          std::function<void(int delivered)> ended = nullptr);

    void FillJSONData();
    void LoadTable(Table table, int batch, bool english);
    void StoreTable(Table table, const engine::json::Json& document, Languages language);
    void CompleteOne(int batch);
    void LoadFirstStory(int batch, bool english);
    // The story's table of `language`, else the English one; `from` is the language it came from.
    static engine::json::Json LoadStoryTable(int storyId, Languages language, Languages& from);

    int batch_ = 0;
    // The languages of the app, numbers and story-list tables held now.
    Languages appTableLanguage_ = Languages::_en;
    Languages numbersTableLanguage_ = Languages::_en;
    Languages storiesTableLanguage_ = Languages::_en;
};

} // namespace marivel
