/*
 * Checks how JSONLocalizer turns a source and an entry path into the text, direction and size
 * limits of a Text component. Most tests start the localization in a language, build a label with
 * Make(), trigger a render through a setter, a language switch or the update event, and run frames
 * before looking at the result, because renders and table loads do not show at once. The reversal
 * of digit runs and the digit table are also tested on their own, without a scene.
 */
#include "core/localization/JSONLocalizer.h"
#include "core/GameManager.h"
#include "core/localization/NumberRuns.h"
#include "core/localization/OverflowTestText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventTrigger.h"
#include "tests/core/FakeUserServices.h"
#include "tests/core/LocalizationFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using localization_testing::LocalizationFixture;

namespace {

// The label becomes part of the test's name, so it must be unique within the list and use only
// letters and digits.
struct RunCase {
    const char* label;
    const char* text;
    const char* reversed;
};

class RightToLeftDigitRuns : public testing::TestWithParam<RunCase> {};

// The separator inside a run turns with its digits: "12:30" becomes "03:21" as a whole, not
// "21:03". Digits outside ASCII take several bytes in UTF-8, so reversing bytes instead of code
// points would break them.
TEST_P(RightToLeftDigitRuns, AreReversedByCodePoint) {
    EXPECT_EQ(NumberRuns::ReverseNumberRuns(GetParam().text), GetParam().reversed);
}

// In the last case each run is turned in its own place, so "1-2 and 34" gives "2-1 and 43" with
// the word between them untouched.
INSTANTIATE_TEST_SUITE_P(
    JSONLocalizer, RightToLeftDigitRuns,
    testing::Values(RunCase{"Time", "12:30", "03:21"}, RunCase{"Range", "3-5", "5-3"},
                    RunCase{"Decimal", "1.5", "5.1"}, RunCase{"LongRange", "pages 10-12", "pages 21-01"},
                    RunCase{"ArabicIndic", "\u0661\u0662:\u0663\u0660", "\u0660\u0663:\u0662\u0661"},
                    RunCase{"ExtendedArabicIndic", "\u06f1\u06f2\u06f5", "\u06f5\u06f2\u06f1"},
                    RunCase{"Devanagari", "\u0967\u0968-\u0969", "\u0969-\u0968\u0967"},
                    RunCase{"LettersUntouched", "abc, def! 7 x", "abc, def! 7 x"},
                    RunCase{"ArabicSentence", "\u064a\u0628\u062f\u0623 12:30 \u0627\u0644\u064a\u0648\u0645",
                            "\u064a\u0628\u062f\u0623 03:21 \u0627\u0644\u064a\u0648\u0645"},
                    RunCase{"SeveralRuns", "1-2 and 34", "2-1 and 43"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NumberRuns, DigitTableCoversEveryScriptButNotLookAlikes) {
    // Each entry is the zero of a script whose ten digits follow one another, so adding 0 to 9
    // reaches them all. The last one lies beyond 16 bits and fails if code points are cut short.
    for (char32_t zero : {U'0', U'\u0660', U'\u06f0', U'\u0966', U'\u0e50', U'\uff10', U'\U0001D7CE'}) {
        for (char32_t d = zero; d < zero + 10; ++d) {
            EXPECT_TRUE(NumberRuns::IsDecimalDigit(d)) << static_cast<unsigned>(d);
        }
    }
    // Several of these border on a digit range and catch a bound that is off by one: '/' comes
    // just before '0', U+0965 just before U+0966, and U+066A just after U+0669. Superscript two
    // and Roman numeral one look like numbers but are not decimal digits.
    for (char32_t other : {U'a', U'/', U'\u00b2', U'\u2160', U'\u066a', U'\u0965', U'\u4e00'}) {
        EXPECT_FALSE(NumberRuns::IsDecimalDigit(other)) << static_cast<unsigned>(other);
    }
    EXPECT_EQ(OverflowTestText.size(), 578u);
}

class JSONLocalizerTest : public LocalizationFixture {
protected:
    // Builds the label while it is inactive, so that source, path and font size are in place
    // before the localizer can be enabled. With active false the object stays that way until the
    // test enables it. Each call points text at the newest label.
    JSONLocalizer* Make(LocalizationSource source, std::string path, bool active = true) {
        auto* object = engine::GameObject::Create("Label");
        object->SetActive(false);
        text = object->AddComponent<engine::Text>();
        text->fontSize = 30;
        auto* localizer = object->AddComponent<JSONLocalizer>();
        localizer->localizationSource = source;
        localizer->entryPath = std::move(path);
        object->SetActive(active);
        return localizer;
    }
    // Null until Make() has run.
    engine::Text* text = nullptr;
};

TEST_F(JSONLocalizerTest, WaitsForTheGateThenRendersAndFollowsLanguageSwitches) {
    // The label exists and is active before the localization is initialized, which is the case the
    // gate is for.
    Make(LocalizationSource::App, "app/starts");
    text->text = "before";
    LocalizationManager::Init(Languages::_en);
    Service().ExecuteInit(nullptr);
    EXPECT_EQ(text->text, "before");
    // Leaves several frames for the tables to load and the text to render; the check just before
    // shows that nothing is drawn straight away.
    RunFrames(10);
    EXPECT_EQ(text->text, "Starts at 12:30");
    EXPECT_FALSE(text->rightToLeft);
    EXPECT_TRUE(text->autoSize);
    EXPECT_EQ(text->minSize, 4);
    // The upper limit is the font size Make() gave the component.
    EXPECT_EQ(text->maxSize, 30);

    LocalizationManager::SetLanguage(Languages::_ar);
    RunFrames(10);
    EXPECT_EQ(text->text, "يبدأ 03:21") << "digit runs reversed for the right-to-left line";
    EXPECT_TRUE(text->rightToLeft);
    LocalizationManager::SetLanguage(Languages::_en);
    RunFrames(10);
    EXPECT_EQ(text->text, "Starts at 12:30");
    EXPECT_FALSE(text->rightToLeft);
}

TEST_F(JSONLocalizerTest, VariablesReplaceEveryPlaceholder) {
    StartIn(Languages::_en);
    auto* localizer = Make(LocalizationSource::App, "app/greeting");
    RunFrames(1);
    EXPECT_EQ(text->text, "Hello %s, hello %s") << "no variable leaves the placeholder";
    localizer->SetVariable("Ana");
    RunFrames(1);
    EXPECT_EQ(text->text, "Hello Ana, hello Ana");
    // With source None the path itself is the text, and the variable set earlier is still filled
    // in.
    localizer->SetSourceAndEntryPath(LocalizationSource::None, "plain %s");
    RunFrames(1);
    EXPECT_EQ(text->text, "plain Ana");
}

TEST_F(JSONLocalizerTest, FailedLookUpsKeepThePreviousText) {
    StartIn(Languages::_en);
    auto* localizer = Make(LocalizationSource::App, "app/ok");
    RunFrames(1);
    // The later checks for an unchanged text mean nothing unless "OK" was really rendered first,
    // so the test stops here if it was not.
    ASSERT_EQ(text->text, "OK");
    testing_support::LogCapture log;
    localizer->SetEntryPath("app/nothing"); // deeper member missing: an error, the text stays
    RunFrames(1);
    EXPECT_EQ(text->text, "OK");
    localizer->SetSourceAndEntryPath(LocalizationSource::Audio, "audio/x");
    RunFrames(1);
    EXPECT_EQ(text->text, "OK");
    EXPECT_EQ(
        localization_testing::Containing(log, "Failed to find \"audio/x\" for LocalizationSource Audio"), 1);
    localizer->SetSourceAndEntryPath(LocalizationSource::App, "   ");
    RunFrames(1);
    EXPECT_EQ(text->text, "OK") << "a blank key path changes nothing";
    localizer->SetEntryPath("menu/ok"); // first member missing: the error text is shown
    RunFrames(1);
    EXPECT_EQ(text->text, "ERROR: No Json token of path \"menu/ok\" found in source App \"menu\"");
}

TEST_F(JSONLocalizerTest, ScriptureTextsGetOneTapTriggerThatOpensTheReferences) {
    StartIn(Languages::_en);
    auto* localizer = Make(LocalizationSource::App, "app/story_scripture");
    RunFrames(1);
    // With the frame before and the event after, the text is localized repeatedly; the count below
    // shows that this does not stack up triggers, which would open the references several times
    // per tap.
    localizer->LocalizeText();
    LocalizationManager::UpdateLocalization().Invoke();
    RunFrames(1);
    auto triggers = text->gameObject()->GetComponents<engine::PointerEventTrigger>();
    // An assertion rather than an expectation, because the first element is used below.
    ASSERT_EQ(triggers.size(), 1u);
    // The tap reaches the deep-link manager's reference tap; with a story current and no
    // manager in this scene, it says so.
    GameManager::currentStoryInt = 1;
    testing_support::LogCapture log;
    engine::PointerEventData click;
    triggers[0]->OnPointerClick(click);
    // The current story is static and would otherwise leak into the following tests.
    GameManager::currentStoryInt.reset();
    EXPECT_EQ(log.Count("A scripture text was tapped, but there is no DeepLinkManager"), 1);
}

TEST_F(JSONLocalizerTest, OverflowSwitchShowsTheTestTextEverywhere) {
    StartIn(Languages::_en);
    // Set before the label is made, so that its first render already meets the switch.
    testing_support::FakeUserSettings::Install()->overflow = true;
    Make(LocalizationSource::Numbers, "numbers/3");
    RunFrames(1);
    EXPECT_EQ(text->text, OverflowTestText);
}

TEST_F(JSONLocalizerTest, InactiveTextsIgnoreRendersUntilEnabled) {
    StartIn(Languages::_en);
    auto* localizer = Make(LocalizationSource::App, "app/ok", false);
    // The new path is kept although nothing is rendered: once enabled, the label shows this entry
    // and not the "app/ok" it was made with.
    localizer->SetEntryPath("app/starts");
    LocalizationManager::UpdateLocalization().Invoke();
    RunFrames(1);
    EXPECT_EQ(text->text, "");
    localizer->gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(text->text, "Starts at 12:30");
}

TEST_F(JSONLocalizerTest, TheAutoSizeMaximumStaysTheTemplateSize) {
    StartIn(Languages::_en);
    Make(LocalizationSource::App, "app/ok");
    RunFrames(1);
    ASSERT_EQ(text->maxSize, 30);
    text->fontSize = 12; // what auto-sizing would have chosen for a long text
    // If a render took the maximum from the current font size, it would drop from 30 to 12 here.
    // Repeating it also catches a limit that shrinks only on later renders.
    for (int i = 0; i < 3; ++i) {
        LocalizationManager::UpdateLocalization().Invoke();
        RunFrames(1);
    }
    EXPECT_EQ(text->maxSize, 30);
}

// A text keeps the direction of the language whose table gave it: the right-to-left languages
// without tables show their English fallback left to right with its digits as written, while
// the screen's layout follows the chosen language; Arabic, which has its tables, is unchanged.
struct DirectionCase {
    const char* label;
    Languages language;
    const char* shown;
    bool rightToLeft;
};

// Adds only the parameter interface, because the fixture already derives from the test base class
// and TestWithParam would bring in a second one.
class TextDirection : public JSONLocalizerTest, public testing::WithParamInterface<DirectionCase> {};

// Each language in the list is written right to left, so the layout check is the same for all of
// them, while the text's own direction varies: Hebrew shows "Starts at 12:30" left to right on a
// mirrored screen.
TEST_P(TextDirection, FollowsTheLanguageTheTextCameFrom) {
    StartIn(GetParam().language);
    Make(LocalizationSource::App, "app/starts");
    RunFrames(1);
    EXPECT_EQ(text->text, GetParam().shown);
    EXPECT_EQ(text->rightToLeft, GetParam().rightToLeft);
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::RightToLeft) << "the screen is mirrored";
}

INSTANTIATE_TEST_SUITE_P(JSONLocalizer, TextDirection,
                         testing::Values(DirectionCase{"Hebrew", Languages::_he, "Starts at 12:30", false},
                                         DirectionCase{"Persian", Languages::_fa, "Starts at 12:30", false},
                                         DirectionCase{"Urdu", Languages::_ur, "Starts at 12:30", false},
                                         DirectionCase{"SoraniKurdish", Languages::_ckb, "Starts at 12:30",
                                                       false},
                                         DirectionCase{"Arabic", Languages::_ar, "يبدأ 03:21", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Leaving Arabic, the texts rendered at once still come from the Arabic tables: they stay right
// to left with their digits turned until the English tables replace them.
TEST_F(JSONLocalizerTest, TextsOfTheOldTablesKeepTheirDirectionUntilTheNewOnesArrive) {
    StartIn(Languages::_ar);
    Make(LocalizationSource::App, "app/starts");
    RunFrames(1);
    LocalizationManager::SetLanguage(Languages::_en);
    // The table keeps the digits as written, "12:30"; only the rendered text has them turned.
    ASSERT_EQ(LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/starts"), "يبدأ 12:30")
        << "the English table must not have arrived yet for this to test anything";
    // One frame is enough to render again from the old tables. A longer wait could let the English
    // ones arrive and miss the state under test, in which the layout has already switched but the
    // text has not.
    RunFrames(1);
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::LeftToRight);
    EXPECT_EQ(text->text, "يبدأ 03:21");
    EXPECT_TRUE(text->rightToLeft);
    RunFrames(10);
    EXPECT_EQ(text->text, "Starts at 12:30");
    EXPECT_FALSE(text->rightToLeft);
}

} // namespace
