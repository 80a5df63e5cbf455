/*
 * Prepares the ground for the localisation tests by writing a small catalog of JSON string tables
 * into the test's data directory and serving it. SetUp first clears what outlives a single test,
 * namely the service, the current story and the NotBuilt records, and then packs everything that
 * Tables returns. A test normally calls StartIn next, which sets the language, starts loading and
 * runs frames until the texts are there. Tests that need to look at the time before loading ends
 * make those calls themselves.
 */
#pragma once

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/registry/NotBuilt.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <string>

namespace localization_testing {

// How many captured log lines contain `fragment`.
inline int Containing(const testing_support::LogCapture& log, const std::string& fragment) {
    // Lines are counted, not occurrences: a line holding the fragment twice adds one.
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

// A content catalog with string tables in English, Arabic and Hindi (French has none), the
// language list and a few story tables, served to a fresh localisation service.
class LocalizationFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The service is reset before the new catalog is served, so no table cached from an
        // earlier test's catalog can answer a lookup.
        marivel::LocalizationManager::ResetForTests();
        marivel::GameManager::currentStoryInt.reset();
        marivel::NotBuilt::Clear();
        content_test::CatalogBuilder builder;
        builder.Bundle("strings");
        for (const auto& [key, text] : Tables()) {
            builder.Asset(key, key + ".json", engine::AssetType::Text, text);
        }
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a catalog that could not be served.
        ASSERT_TRUE(ServeCatalog(builder.Write(DataDir() / "content")));
    }
    void TearDown() override {
        marivel::LocalizationManager::ResetForTests();
        marivel::GameManager::currentStoryInt.reset();
        EngineFixture::TearDown();
    }

    static marivel::LocalizationManager& Service() { return marivel::LocalizationManager::Instance(); }

    // Runs the start-up step in `language` and lets the first load batch complete.
    void StartIn(marivel::Languages language) {
        // Init has to come first, as it sets the language the step then loads. ExecuteInit returns
        // before the tables have arrived; they come in over the following frames.
        marivel::LocalizationManager::Init(language);
        Service().ExecuteInit(nullptr);
        RunFrames(10);
    }

    // The gaps are part of the data, and tests depend on them. The number 12 has a word in English
    // only, story 5 has no Hindi table, story 41 has only an English one, and story 7 has none.
    // The language list gives Arabic's id as a number and the others as names, so both forms get
    // read. In story 5 the audio key contains a slash itself, which lookups by slash-separated
    // path must cope with.
    static std::map<std::string, std::string> Tables() {
        return {
            {"localizedStrings_app_en",
             R"({"app": {"ok": "OK", "greeting": "Hello %s, hello %s", "starts": "Starts at 12:30",
                         "story_scripture": "Read 3:16 again"}})"},
            {"localizedStrings_app_ar",
             R"({"app": {"ok": "حسنًا", "greeting": "مرحبًا %s", "starts": "يبدأ 12:30"}})"},
            {"localizedStrings_app_hi",
             R"({"app": {"ok": "ठीक है", "greeting": "नमस्ते %s", "starts": "12:30 बजे"}})"},
            {"localizedStrings_numbers_en", R"({"numbers": {"3": "three", "12": "twelve"}})"},
            {"localizedStrings_numbers_ar", R"({"numbers": {"3": "ثلاثة"}})"},
            {"localizedStrings_numbers_hi", R"({"numbers": {"3": "तीन"}})"},
            {"localizedStrings_stories_en", R"({"stories": {"story5_title": "The Lost Lamb"}})"},
            {"localizedStrings_stories_ar", R"({"stories": {"story5_title": "الخروف الضائع"}})"},
            {"localizedStrings_stories_hi", R"({"stories": {"story5_title": "खोया हुआ मेमना"}})"},
            {"languages", R"({"languages": [
                {"font": "Latin", "language_id": "_en", "native_name": "English", "name": "English"},
                {"font": "Arabic", "language_id": 2, "native_name": "العربية", "name": "Arabic"},
                {"font": "Devanagari", "language_id": "_hi", "native_name": "हिन्दी", "name": "Hindi"}]})"},
            {"localizedStrings_story1_en", R"({"strings": {"title": "The First Day"}, "audio": {}})"},
            {"localizedStrings_story1_ar", R"({"strings": {"title": "اليوم الأول"}, "audio": {}})"},
            {"localizedStrings_story1_hi", R"({"strings": {"title": "पहला दिन"}, "audio": {}})"},
            {"localizedStrings_story5_en",
             R"({"strings": {"title": "The Lost Lamb", "answer1": "Yes", "dazid/15/4": "Dazid 15:4"},
                 "audio": {"sounds/narration_story5_title.mp3": "sounds/en/narration_story5_title.mp3"}})"},
            {"localizedStrings_story5_ar", R"({"strings": {"title": "الخروف الضائع"}, "audio": {}})"},
            {"localizedStrings_story41_en", R"({"strings": {"title": "Good News"}, "audio": {}})"},
        };
    }

private:
};

} // namespace localization_testing
