/*
 * Tests LocalizationManager from single lookups up to whole language switches. A text is asked for
 * by source and slash-separated path; the source picks a table of the current language or that of
 * the current story, which CacheStoryJson must have loaded. Start-up and SetLanguage fetch their
 * tables over later frames, so the tests decide with RunFrames how far loading has got.
 * Subscribers are told both when the language is switched and when its tables have arrived. Where
 * a language has no table, the English one answers.
 */
#include "core/SerializableDictionary.h"
#include "tests/core/FakeUserServices.h"
#include "tests/core/LocalizationFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using localization_testing::Containing;
using localization_testing::LocalizationFixture;

namespace {

// A lookup can end in three ways: a text, which may itself be an error message, no value, or a
// KeyNotFoundError.
enum class Outcome { Text, Null, KeyError };

struct KeyPathCase {
    const char* label;
    LocalizationSource source;
    const char* path;
    Outcome outcome;
    // Left at its default for the Null and KeyError outcomes, which never compare it.
    const char* text = "";
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one the fixture already has.
class KeyPaths : public LocalizationFixture, public testing::WithParamInterface<KeyPathCase> {};

TEST_P(KeyPaths, ResolveInTheirTable) {
    const auto& c = GetParam();
    StartIn(Languages::_en);
    // The CurrentStory cases need both steps: the table of story 5 in the cache, and 5 as the
    // current story. The log capture starts after them, so it sees only what the lookup writes.
    LocalizationManager::CacheStoryJson(5);
    GameManager::currentStoryInt = 5;
    testing_support::LogCapture log;
    switch (c.outcome) {
    case Outcome::Text:
        EXPECT_EQ(LocalizationManager::GetValueDirectly(c.source, c.path),
                  std::optional<std::string>(c.text));
        break;
    case Outcome::Null:
        EXPECT_EQ(LocalizationManager::GetValueDirectly(c.source, c.path), std::nullopt);
        break;
    case Outcome::KeyError:
        EXPECT_THROW(LocalizationManager::GetValueDirectly(c.source, c.path), KeyNotFoundError);
        EXPECT_EQ(Containing(log, "ERROR"), 0) << "a deeper member is an error raised, not an error text";
        break;
    }
}

// How deep the gap lies decides the outcome: a missing first member such as "menu" gives an error
// text, while a missing later one such as "nothing" throws. The audio path shows the joining rule:
// "audio/sounds/narration_story5_title.mp3" has three parts, but "sounds" is joined to the part
// after it to form the table's single key. In "audio/sounds" nothing follows to be joined, so the
// key is not found. A path that stops at an object returns that object as JSON text.
INSTANTIATE_TEST_SUITE_P(
    LocalizationManager, KeyPaths,
    testing::Values(
        KeyPathCase{"App", LocalizationSource::App, "app/ok", Outcome::Text, "OK"},
        KeyPathCase{"Numbers", LocalizationSource::Numbers, "numbers/12", Outcome::Text, "twelve"},
        KeyPathCase{"Stories", LocalizationSource::Stories, "stories/story5_title", Outcome::Text,
                    "The Lost Lamb"},
        KeyPathCase{"CurrentStory", LocalizationSource::CurrentStory, "strings/title", Outcome::Text,
                    "The Lost Lamb"},
        KeyPathCase{"StoryAudioJoinsSounds", LocalizationSource::CurrentStory,
                    "audio/sounds/narration_story5_title.mp3", Outcome::Text,
                    "sounds/en/narration_story5_title.mp3"},
        KeyPathCase{"NoneIsThePathItself", LocalizationSource::None, "any/path", Outcome::Text, "any/path"},
        KeyPathCase{"AudioIsNull", LocalizationSource::Audio, "audio/x", Outcome::Null},
        KeyPathCase{"MissingFirstMember", LocalizationSource::App, "menu/ok", Outcome::Text,
                    "ERROR: No Json token of path \"menu/ok\" found in source App \"menu\""},
        KeyPathCase{"MissingDeeperMember", LocalizationSource::App, "app/nothing", Outcome::KeyError},
        KeyPathCase{"PathEndingInSounds", LocalizationSource::CurrentStory, "audio/sounds",
                    Outcome::KeyError},
        KeyPathCase{"ObjectValueIsItsJson", LocalizationSource::Numbers, "numbers", Outcome::Text,
                    R"({"3":"three","12":"twelve"})"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LocalizationFixture, MissingFirstMemberLogsTheSameMessage) {
    StartIn(Languages::_en);
    testing_support::LogCapture log;
    LocalizationManager::GetValueDirectly(LocalizationSource::Stories, "titles/story5");
    EXPECT_EQ(log.Count("No Json token of path \"titles/story5\" found in source Stories \"titles\""), 1);
}

TEST_F(LocalizationFixture, Story41PathsAreRetriedOnceAsStoryGospel) {
    // The table has no "story41" member, so "story41/title" is rewritten to "story_gospel/title"
    // and then finds "Good News".
    engine::json::Json table = {{"story_gospel", {{"title", "Good News"}}}, {"stories", {{"x", "y"}}}};
    testing_support::LogCapture log;
    EXPECT_EQ(LocalizationManager::GrabJsonValue("story41/title", table, LocalizationSource::Stories),
              "Good News");
    EXPECT_EQ(log.Count("<color=#40e0d0> path changed to story_gospel/title</color>"), 1);

    // A sound path is never retried, and the error names the path as given.
    EXPECT_EQ(LocalizationManager::GrabJsonValue("story41/sounds/a.mp3", table, LocalizationSource::Audio),
              "ERROR: No Json token of path \"story41/sounds/a.mp3\" found in source Audio \"story41\"");
    // A present first member is never retried, even when a deeper one is missing.
    EXPECT_THROW(
        LocalizationManager::GrabJsonValue("stories/story41_title", table, LocalizationSource::Stories),
        KeyNotFoundError);
    // Still the one line from the first lookup, so neither of the two calls above tried a second
    // path.
    EXPECT_EQ(Containing(log, "path changed"), 1);
    // Without a story_gospel member the retried path is the one the error names.
    EXPECT_EQ(LocalizationManager::GrabJsonValue("story41", {{"a", 1}}, LocalizationSource::App),
              "ERROR: No Json token of path \"story_gospel\" found in source App \"story_gospel\"");
}

TEST_F(LocalizationFixture, StoryTablesLoadOnFirstUseAndStory41KeepsItsNumber) {
    StartIn(Languages::_en);
    // Asking for the strings does not load them; CacheStoryJson has to be called first. The table
    // is found under the plain number 41, so the story_gospel name applies to paths inside a table
    // and not to the name of the table.
    EXPECT_THROW(LocalizationManager::GetStoryStringsObject(41), KeyNotFoundError);
    LocalizationManager::CacheStoryJson(41);
    ASSERT_NE(LocalizationManager::GetStoryStringsObject(41), nullptr);
    EXPECT_EQ(LocalizationManager::GetStoryValueDirectly(41, "strings/title"), "Good News");
    EXPECT_THROW(LocalizationManager::CacheStoryJson(7), std::runtime_error) << "no table in any language";
    // Having no current story is a different error from a missing key: the lookup can't even tell
    // which table is meant.
    GameManager::currentStoryInt.reset();
    EXPECT_THROW(LocalizationManager::GetValueDirectly(LocalizationSource::CurrentStory, "strings/title"),
                 std::logic_error);
}

TEST_F(LocalizationFixture, TextsWaitForTheFirstBatchThenTheGateStaysOpen) {
    int raised = 0;
    // Subscribing before Init means that a notification sent too early would be counted too; the
    // total over the whole start-up must be one.
    LocalizationManager::SubscribeUpdateLocalization([&] { ++raised; });
    LocalizationManager::Init(Languages::_en);
    GameManager::currentStoryInt = 5;
    // The two start-up calls are made here without StartIn, because the next checks have to run
    // before any frame has passed.
    Service().ExecuteInit(nullptr);
    EXPECT_FALSE(LocalizationManager::LocalizationUpdated);
    EXPECT_EQ(GameManager::currentStoryInt, 5) << "the step leaves the current story alone";
    GameManager::currentStoryInt.reset();
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/ok"), std::nullopt);
    // The source None returns its path unchanged and needs no table, so it works while App still
    // gives no value.
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::None, "a/b"), "a/b");
    RunFrames(10);
    EXPECT_TRUE(LocalizationManager::LocalizationUpdated);
    EXPECT_EQ(Service()._asyncLoadProgress, 4);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Service().StoryCache.count(1), 1u) << "story 1 loads after the fourth completion";
    EXPECT_EQ(Service().GetLanguageDataByLanguage(Languages::_ar).native_name, "العربية");
    // French is not in the fixture's language list, and a language without an entry throws instead
    // of getting a default one.
    EXPECT_THROW(Service().GetLanguageDataByLanguage(Languages::_fr), KeyNotFoundError);

    LocalizationManager::SetLanguage(Languages::_ar);
    EXPECT_TRUE(LocalizationManager::LocalizationUpdated) << "a switch never closes the gate";
}

TEST_F(LocalizationFixture, SwitchingLanguageRendersTwiceAndReloadsTheCurrentStory) {
    StartIn(Languages::_en);
    LocalizationManager::CacheStoryJson(5);
    GameManager::currentStoryInt = 5;
    // Each notification stores the texts as they are at that moment, which shows what a label
    // would display on each of the two renders.
    std::vector<std::string> seen;
    LocalizationManager::SubscribeUpdateLocalization([&] {
        seen.push_back(
            LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/ok").value_or("null") +
            " / " +
            LocalizationManager::GetValueDirectly(LocalizationSource::CurrentStory, "strings/title")
                .value_or("null"));
    });
    testing_support::LogCapture log;
    LocalizationManager::SetLanguage(Languages::_ar);
    // No frame has run since the switch, so the direction changes at once and does not wait for
    // the Arabic tables.
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::RightToLeft);
    RunFrames(10);
    // On the first notification the app text is still the English "OK" while the story title is
    // already Arabic, so the story is reloaded before subscribers are told. On the second the app
    // table has arrived as well, and both are Arabic.
    EXPECT_EQ(seen, (std::vector<std::string>{"OK / الخروف الضائع", "حسنًا / الخروف الضائع"}));
    EXPECT_EQ(log.Count("<color=#40e0d0>SetLanguage _ar </color>"), 1);

    LocalizationManager::SetLanguage(Languages::_ar); // the current language: only the log line
    RunFrames(5);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Containing(log, "SetLanguage _ar"), 2);
}

TEST_F(LocalizationFixture, OverlappingSwitchesKeepOnlyTheLastLanguage) {
    StartIn(Languages::_en);
    int raised = 0;
    LocalizationManager::SubscribeUpdateLocalization([&] { ++raised; });
    LocalizationManager::SetLanguage(Languages::_ar);
    LocalizationManager::SetLanguage(Languages::_hi); // before any Arabic table arrived
    RunFrames(10);
    // Had the abandoned Arabic batch been allowed to finish as well, the count would be 4.
    EXPECT_EQ(raised, 3) << "two switches, then only the Hindi batch's completion";
    // The progress covers one batch only; loads left over from the first switch must not be added
    // to it.
    EXPECT_EQ(Service()._asyncLoadProgress, 4);
    // Every table is checked by itself, because a late Arabic load could overwrite just one of
    // them.
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/ok"), "ठीक है");
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::Numbers, "numbers/3"), "तीन");
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::Stories, "stories/story5_title"),
              "खोया हुआ मेमना");
    EXPECT_EQ(LocalizationManager::GetStoryValueDirectly(1, "strings/title"), "पहला दिन");
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::LeftToRight);
}

struct FallbackCase {
    const char* label;
    Languages language;
    UILayoutType layout;
};

class MissingTables : public LocalizationFixture, public testing::WithParamInterface<FallbackCase> {};

TEST_P(MissingTables, AreLoggedAndTheTextsComeFromEnglish) {
    // The capture starts before start-up here, since the messages about missing tables are written
    // while loading.
    testing_support::LogCapture log;
    StartIn(GetParam().language);
    EXPECT_TRUE(LocalizationManager::LocalizationUpdated) << "no text waits for ever";
    // Only the texts fall back. The chosen language stays in force and still sets the direction,
    // so Hebrew runs right to left while showing English words.
    EXPECT_EQ(Service().GetCurrentLanguageCode(), GetParam().language);
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), GetParam().layout);
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/ok"), "OK");
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::Numbers, "numbers/12"), "twelve");
    EXPECT_EQ(LocalizationManager::GetStoryValueDirectly(1, "strings/title"), "The First Day");
    // A lower bound, because a language can lack more than one table and so produce more than one
    // line.
    EXPECT_GE(Containing(log, "come from the English"), 1);
    LocalizationManager::CacheStoryJson(5);
    EXPECT_EQ(LocalizationManager::GetStoryValueDirectly(5, "strings/title"), "The Lost Lamb");
}

// None of the three has a table in the fixture. 99 is a number with no language behind it, and it
// too must get through start-up and read left to right.
INSTANTIATE_TEST_SUITE_P(LocalizationManager, MissingTables,
                         testing::Values(FallbackCase{"French", Languages::_fr, UILayoutType::LeftToRight},
                                         FallbackCase{"Hebrew", Languages::_he, UILayoutType::RightToLeft},
                                         FallbackCase{"UnknownNumber", static_cast<Languages>(99),
                                                      UILayoutType::LeftToRight}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LocalizationFixture, TheStartupStepTakesTheSettingsLanguage) {
    // The settings must be installed before ExecuteInit, which reads them. Init asks for English
    // below, so ending up in Hindi shows that the saved setting wins over the language passed in.
    testing_support::FakeUserSettings::Install()->language = Languages::_hi;
    LocalizationManager::Init(Languages::_en);
    Service().ExecuteInit(nullptr);
    RunFrames(10);
    EXPECT_EQ(Service().GetCurrentLanguageCode(), Languages::_hi);
    EXPECT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/starts"), "12:30 बजे");
    auto prefixes = LocalizationManager::GetAllPrefixes();
    // An ASSERT, because the entries 11 and 69 are read next; with 70 entries, 69 is the last.
    ASSERT_EQ(prefixes.size(), 70u);
    EXPECT_EQ(prefixes[11], "_en");
    EXPECT_EQ(prefixes[69], "_zu");
}

} // namespace
