/*
 * Collects the localization keys used by the window templates, adds the keys that come from code,
 * and looks each one up in English and Arabic. A key missing from either language's table, or one
 * that answers with an error text, fails with its name. The templates are read as plain JSON, so
 * no window has to be opened.
 */
#include "tests/core/windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// Every key path the window templates show, in every template under resources/.
std::set<std::string> TemplateKeys() {
    std::set<std::string> keys;
    // Held in a std::function because the lambda calls itself by name through the captured
    // reference.
    std::function<void(const engine::json::Json&)> walk = [&](const engine::json::Json& node) {
        if (node.is_object()) {
            // A localizer without fields or with an empty path adds nothing. Its children are
            // still visited below, so nested localizers are found too.
            if (node.value("type", std::string()) == "JSONLocalizer" && node.contains("fields")) {
                std::string entry = node["fields"].value("entryPath", std::string());
                if (!entry.empty()) {
                    keys.insert(entry);
                }
            }
            for (const auto& [name, child] : node.items()) {
                walk(child);
            }
        } else if (node.is_array()) {
            for (const auto& child : node) {
                walk(child);
            }
        }
    };
    for (const char* name : {"NoticeWindow", "ConfirmationWindow", "FullScreenInfoWindow",
                             "ParentConsentFormWindow", "ParentConsentFormDeniedWindow",
                             "ProfileOnboardingWindow", "OpenVersewellWindow", "ScriptureLinkListDialog"}) {
        for (std::string form : {std::string(name), std::string(name) + "Rtl"}) {
            // Forms that do not load are passed over, which lets a name have no Rtl variant.
            if (auto document = engine::ResourceStore::Shared().LoadDocument(form)) {
                walk(*document);
            }
        }
    }
    return keys;
}

class TemplateKeysTest : public window_testing::WindowFixture {};

TEST_F(TemplateKeysTest, EveryKeyOfTheWindowsResolvesInEnglishAndArabic) {
    std::set<std::string> keys = TemplateKeys();
    // The factory's own keys: the notice title, the error messages and the gate's years.
    keys.insert("app/mrv");
    for (const char* message :
         {"app/api_generic_error_message", "app/api_password_incorrect", "app/api_account_not_found",
          "app/api_account_exists", "app/api_password_insufficient", "app/api_invalid_username_password",
          "app/api_invalid_email", "app/offline_error"}) {
        keys.insert(message);
    }
    // Guards against a harvest that came back nearly empty. Nine keys are added by hand, so at
    // least seven different ones must come from the templates.
    ASSERT_GT(keys.size(), 15u);
    for (Languages language : {Languages::_en, Languages::_ar}) {
        StartIn(language);
        for (const auto& key : keys) {
            // Declared outside the macro so that it outlives the guarded statement. If the lookup
            // throws, it stays empty and the assertion below ends the test at that key.
            std::optional<std::string> text;
            EXPECT_NO_THROW(text = LocalizationManager::GetValueDirectly(LocalizationSource::App, key))
                << key;
            ASSERT_TRUE(text) << key;
            // Searching backwards from position 0 can match only at the start, so the word further
            // inside a text does no harm.
            EXPECT_EQ(text->rfind("ERROR", 0), std::string::npos) << key;
        }
        for (int year = 1905; year <= 2100; ++year) {
            EXPECT_NO_THROW(LocalizationManager::GetValueDirectly(LocalizationSource::Numbers,
                                                                  "numbers/" + std::to_string(year)))
                << year;
        }
    }
}

} // namespace
