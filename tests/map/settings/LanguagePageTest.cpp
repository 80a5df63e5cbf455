/*
 * Exercises the language page: how its list is built and ordered, where it scrolls, and what
 * choosing an entry does to the app. The fixture opens the page through the settings window, waits
 * for the list that is filled after loading, and reads the selection from the entries' toggles.
 * Choosing a language leads to a confirmation, whose answer either restores the old toggle or
 * switches the app and returns to the settings. Two further cases build the page with a missing
 * English table and with a missing language record.
 */
#include "accounts/UserDataManager.h"
#include "core/LocalizationManager.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "map/settings/LanguageOption.h"
#include "map/settings/SelectLanguageWindow.h"
#include "map/settings/SettingIconButtonWithText.h"
#include "map/settings/SettingsWindow.h"
#include "tests/map/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace marivel;

namespace {

class LanguagePageTest : public settings_test::SettingsFixture {
protected:
    SelectLanguageWindow* OpenLanguagePage() {
        OpenSettings();
        Press("SettingsWindow/Rows/LanguageRow");
        RunSeconds(kSwitch);
        auto* page = engine::GameObject::FindObjectOfType<SelectLanguageWindow>();
        if (page) {
            // The page may be destroyed while frames run. The reference then tests false and ends
            // the wait, where a raw pointer would dangle.
            engine::Ref<SelectLanguageWindow> ref(page);
            // Built once the English table has loaded (or stopped at a missing entry).
            RunUntilLoaded([ref] { return !ref || !ref->options().empty(); });
            RunFrames(2);
        }
        return page;
    }
    static std::vector<LanguageOption*> Entries(SelectLanguageWindow& page) {
        return page.languagesContainer->GetComponentsInChildren<LanguageOption>();
    }
    // Returns the names of the switched-on entries in list order, so comparing with a one-element
    // vector proves both which entry is on and that no other is.
    static std::vector<std::string> OnEntries(SelectLanguageWindow& page) {
        std::vector<std::string> on;
        for (auto* entry : Entries(page)) {
            if (entry->langToggle->isOn()) {
                on.push_back(entry->gameObject()->name());
            }
        }
        return on;
    }
    // The code must belong to an existing entry, because the child is used before the assertion.
    // That assertion ends just this helper, not the calling test.
    static void Choose(SelectLanguageWindow& page, const std::string& code) {
        auto* toggle = page.languagesContainer->FindChild(code + "_Toggle")->GetComponent<engine::Toggle>();
        ASSERT_NE(toggle, nullptr) << code;
        toggle->setIsOn(true);
    }
    static std::size_t Confirmations() {
        return engine::GameObject::FindObjectsOfType<ConfirmationWindow>().size();
    }
};

TEST_F(LanguagePageTest, SeventyEntriesInNumericOrderWithTheirKeys) {
    StartApp();
    // Capturing starts before the page opens, since the message counted below is logged while the
    // list is built.
    testing_support::LogCapture log;
    auto* page = OpenLanguagePage();
    ASSERT_NE(page, nullptr);
    auto entries = Entries(*page);
    const auto codes = LocalizationManager::GetAllPrefixes();
    // Both sizes are asserted before the loop, which indexes the two lists side by side.
    ASSERT_EQ(codes.size(), 70u);
    ASSERT_EQ(entries.size(), 70u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(entries[i]->gameObject()->name(), codes[i] + "_Toggle");
        // "_fr" leads to "app/lang_localized_name_fr", but "_myz" shares the key of "_my_mm" and
        // leads to "app/lang_localized_name_my_mm".
        const std::string suffix = codes[i] == "_myz" ? "_my_mm" : codes[i];
        EXPECT_EQ(entries[i]->localizedLanguageName->entryPath, "app/lang_localized_name" + suffix);
        const auto& data = LocalizationManager::Instance().GetLanguageDataByLanguage(entries[i]->language);
        EXPECT_EQ(entries[i]->languageNameText->text, data.native_name);
        // Every name has its text in the tables.
        EXPECT_TRUE(LocalizationManager::GetValueDirectly(LocalizationSource::App,
                                                          "app/lang_localized_name" + suffix))
            << suffix;
    }
    EXPECT_EQ(log.Count("Check Myanmar error"), 1);
    EXPECT_EQ(OnEntries(*page), std::vector<std::string>{"_en_Toggle"});
    EXPECT_EQ(Confirmations(), 0u) << "the current language's toggle asks nothing";
    // The planks take the backgrounds in turn.
    EXPECT_NE(entries[0]->backgroundImage->sprite, entries[1]->backgroundImage->sprite);
    // The first and third entries share a sprite that the second does not have, which shows the
    // alternation.
    EXPECT_EQ(entries[0]->backgroundImage->sprite, entries[2]->backgroundImage->sprite);
}

TEST_F(LanguagePageTest, TheListScrollsToTheTopEvenWhenTheCurrentLanguageIsLast) {
    StartApp();
    // The language is set before the page is created, so the list is built with its last entry
    // selected, the case in which scrolling to the selection would leave the top.
    LocalizationManager::Instance().languageCode = Languages::_zu;
    auto* page = SelectLanguageWindow::Create();
    ASSERT_NE(page, nullptr);
    RunUntilLoaded([page] { return Entries(*page).size() == 70; });
    EXPECT_EQ(OnEntries(*page), std::vector<std::string>{"_zu_Toggle"});
    // Wherever the list stands meanwhile, it is at the top 0.1 s after it was built.
    engine::UiSystem::Layout();
    page->scrollRect->setVerticalNormalizedPosition(0);
    // Position 0 is the bottom and 1 the top. Proving that the list really stands at the bottom
    // keeps the final check from passing on a list that never moved.
    ASSERT_NEAR(page->scrollRect->verticalNormalizedPosition(), 0.0f, 1e-4);
    // Slightly longer than the 0.1 s delay, so the scroll to the top has taken place.
    RunSeconds(0.12);
    engine::UiSystem::Layout();
    EXPECT_FLOAT_EQ(page->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(LanguagePageTest, NoPutsTheSelectionBackAndAsksNothingMore) {
    StartApp();
    auto* page = OpenLanguagePage();
    ASSERT_NE(page, nullptr);
    Choose(*page, "_fr");
    ASSERT_EQ(Confirmations(), 1u);
    auto* confirmation = engine::GameObject::FindObjectOfType<ConfirmationWindow>();
    EXPECT_EQ(confirmation->_titleLocalizer->entryPath, "app/mrv");
    EXPECT_EQ(confirmation->_descriptionLocalizer->entryPath, "app/update_language_confirm");
    EXPECT_EQ(confirmation->_yesLocalizer->entryPath, "app/language_update_text");
    EXPECT_EQ(confirmation->_noLocalizer->entryPath, "app/cancel_text");
    Answer(false);
    // Putting the selection back changes toggles again, and that change must not open a second
    // confirmation.
    EXPECT_EQ(Confirmations(), 0u);
    EXPECT_EQ(OnEntries(*page), std::vector<std::string>{"_en_Toggle"});
    EXPECT_EQ(LocalizationManager::Instance().languageCode, Languages::_en);
    EXPECT_EQ(OnlyPage(), "SelectLanguageWindow");
}

TEST_F(LanguagePageTest, YesSwitchesTheAppAndReturnsToTheSettingsPage) {
    StartApp();
    auto* page = OpenLanguagePage();
    ASSERT_NE(page, nullptr);
    Choose(*page, "_ar");
    Answer(true);
    // Allows a second beyond the page switch for the new language to take effect.
    RunSeconds(kSwitch + 1);
    EXPECT_EQ(LocalizationManager::Instance().languageCode, Languages::_ar);
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
    auto* settings = SettingsWindow::Instance();
    ASSERT_NE(settings, nullptr);
    // The field is compared with the current table's text first and with the Arabic word next, so
    // a table still in English would fail the second check.
    EXPECT_EQ(settings->narrationButton->_jsonLocalizer->TextField()->text,
              *LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/narration"));
    EXPECT_EQ(settings->narrationButton->_jsonLocalizer->TextField()->text, "السرد");
    EXPECT_NE(engine::GameObject::Find("GlobalMenuMapRTL"), nullptr) << "the map turned right to left";
}

// The installed catalog without the English app table (its bundles are the built ones, linked).
class LanguagePageWithoutEnglishTableTest : public LanguagePageTest {
protected:
    // Writes a reduced catalog into the test's data folder and returns its path to the fixture.
    // The bundles are linked beside it under their own file names, so the entries that remain can
    // still be found there.
    std::filesystem::path InstalledCatalog() override {
        const auto built = Built("builtin");
        const auto folder = DataDir() / "InstalledWithoutEnglishApp";
        std::filesystem::create_directories(folder);
        std::ifstream in(built);
        auto document = nlohmann::json::parse(in);
        auto& entries = document["entries"];
        // Just the entry for the English app table is dropped; the rest of the document is written
        // back with its contents kept.
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [](const auto& entry) { return entry["key"] == "localizedStrings_app_en"; }),
            entries.end());
        for (const auto& bundle : document["bundles"]) {
            const std::string file = bundle["file"];
            std::filesystem::create_symlink(built.parent_path() / file, folder / file);
        }
        std::ofstream(folder / "catalog.json") << document.dump();
        return folder / "catalog.json";
    }
};

// Opens the page by hand, because OpenLanguagePage would wait for options that never appear here.
TEST_F(LanguagePageWithoutEnglishTableTest, ThePageLogsTheErrorAndKeepsOnlyItsBackButton) {
    StartApp();
    testing_support::LogCapture log;
    OpenSettings();
    Press("SettingsWindow/Rows/LanguageRow");
    RunSeconds(kSwitch);
    auto* page = engine::GameObject::FindObjectOfType<SelectLanguageWindow>();
    ASSERT_NE(page, nullptr);
    // Gives the failing load time to be reported before the log and the empty list are checked.
    RunSeconds(0.5);
    EXPECT_EQ(log.Count("LanguageOptionsPopulator was not able to load the localizedStrings_app_en json"), 1);
    EXPECT_TRUE(page->options().empty());
    EXPECT_EQ(page->languagesContainer->childCount(), 0u);
    // Searches the whole page, so a language entry or other control left behind would raise the
    // count.
    const auto buttons = page->gameObject()->GetComponentsInChildren<engine::Button>();
    ASSERT_EQ(buttons.size(), 1u) << "only the back button";
    EXPECT_EQ(buttons[0]->gameObject(), engine::GameObject::Find("SelectLanguageWindow/Back"));
    EXPECT_EQ(Confirmations(), 0u);
    Press("SelectLanguageWindow/Back");
    RunSeconds(kSwitch);
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
}

// A language the list has no record for stops the list there; the page stays usable.
TEST_F(LanguagePageTest, AnEntryWithoutItsRecordStopsTheListThere) {
    StartApp();
    // The record has to go before the page opens, since the list is built from the records at that
    // point.
    LocalizationManager::Instance().languagesAvailable.erase(Languages::_fr);
    testing_support::LogCapture log;
    auto* page = OpenLanguagePage();
    ASSERT_NE(page, nullptr);
    // The enum value doubles as the position in the list: if _fr were 20, entries 0 to 19 would
    // exist, 20 in all, and nothing from _fr onwards.
    EXPECT_EQ(Entries(*page).size(), static_cast<std::size_t>(Languages::_fr));
    EXPECT_TRUE(log.Contains("The language page cannot show _fr"));
    Press("SelectLanguageWindow/Back");
    RunSeconds(kSwitch);
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
}

} // namespace
