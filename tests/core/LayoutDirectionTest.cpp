/*
 * Checks how a language is picked and which way its text runs: a culture name or the desktop's
 * locale variables lead to a Languages value, and that value leads to a UILayoutType. The console
 * test then types commands at LocalizationManager and shows that a direction set by hand lasts
 * until Init runs again. The last test ties the packed language list to the fonts, since each
 * listed language has to name a font that resolves to a family in the FontLibrary. The locale
 * variables and the localisation service are shared by the whole process, so the tests that change
 * them also put them back or reset them.
 */
#include "core/LocalizationManager.h"
#include "core/console/ConsoleCommandAdder.h"
#include "core/console/DeveloperConsole.h"
#include "core/localization/CultureManager.h"
#include "core/localization/FontManager.h"
#include "core/localization/LanguageToUILayoutType.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/text/FontLibrary.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace marivel;
using marivel::Localization::CultureManager;

namespace {

TEST(LanguageToUILayoutType, ExactlyFiveLanguagesAreRightToLeft) {
    // The loop below walks the whole enum against this set, so a language that turns right-to-left
    // without being listed here fails, and so does a listed one that turns left-to-right.
    const std::set<Languages> rtl{Languages::_he, Languages::_ur, Languages::_ar, Languages::_fa,
                                  Languages::_ckb};
    int count = 0;
    for (const auto& entry : EnumNames(Languages{})) {
        ++count;
        EXPECT_EQ(LanguageToUILayoutType::GetUILayoutTypeFromLanguage(entry.value),
                  rtl.contains(entry.value) ? UILayoutType::RightToLeft : UILayoutType::LeftToRight)
            << entry.name;
    }
    // Without this count the loop would also pass on an empty or shortened name list. The language
    // list test at the end expects the same 70.
    EXPECT_EQ(count, 70);
}

struct CultureCase {
    const char* culture;
    Languages language;
};

class CultureNames : public testing::TestWithParam<CultureCase> {};

TEST_P(CultureNames, MapToALanguage) {
    EXPECT_EQ(CultureManager::GetDefaultLanguage(GetParam().culture), GetParam().language)
        << GetParam().culture;
}

// A name with no match falls back to English, as "", "xx-YY" and "zh-CN" do. The last of these
// shows that sharing "zh" with "zh-Hans" is not enough for a match, whereas "pt-BR" does reach the
// plain _pt.
INSTANTIATE_TEST_SUITE_P(
    CultureManager, CultureNames,
    testing::Values(CultureCase{"en-US", Languages::_en}, CultureCase{"zh-Hans", Languages::_zh_hans},
                    CultureCase{"es-ES", Languages::_es_es}, CultureCase{"pt-BR", Languages::_pt},
                    CultureCase{"he-IL", Languages::_he}, CultureCase{"zh-CN", Languages::_en},
                    CultureCase{"", Languages::_en}, CultureCase{"en-GB", Languages::_en_gb},
                    CultureCase{"ckb", Languages::_ckb}, CultureCase{"xx-YY", Languages::_en}));

struct LocaleCase {
    const char* locale;
    const char* culture;
};

class DesktopLocales : public testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopLocales, GiveCultureNames) {
    EXPECT_EQ(CultureManager::CultureNameFromLocale(GetParam().locale), GetParam().culture);
}

// The encoding after the dot and the modifier after the at sign are dropped and the underscore
// becomes a hyphen, so "ar_EG.utf8@latin" gives "ar-EG". The neutral locales C and POSIX give an
// empty name, which the culture cases above map to English.
INSTANTIATE_TEST_SUITE_P(CultureManager, DesktopLocales,
                         testing::Values(LocaleCase{"en_US.UTF-8", "en-US"}, LocaleCase{"pt_BR", "pt-BR"},
                                         LocaleCase{"de_DE@euro", "de-DE"},
                                         LocaleCase{"ar_EG.utf8@latin", "ar-EG"}, LocaleCase{"C", ""},
                                         LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                                         LocaleCase{"", ""}));

TEST(CultureManager, TheDesktopLocaleDecides) {
    std::string saved[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // All three variables are cleared first, so that the locale of the machine running the tests
    // can't decide the result. Each value is copied before unsetenv, because the pointer from
    // getenv may not outlive the change, and null has to be caught because std::string can't be
    // built from it.
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        saved[i] = value ? value : "";
        unsetenv(names[i]);
    }
    EXPECT_EQ(CultureManager::GetDefaultLanguage(), Languages::_en) << "no locale";
    setenv("LANG", "he_IL.UTF-8", 1);
    EXPECT_EQ(CultureManager::GetDefaultLanguage(), Languages::_he);
    // LANG still says Hebrew here, so English can only come from LC_ALL. Its "C" yields an empty
    // culture name, and that ends the search instead of passing it on to LANG.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(CultureManager::GetDefaultLanguage(), Languages::_en) << "LC_ALL comes first";
    // The checks above are EXPECTs, which carry on after a failure, so this restore is reached
    // even when one of them fails.
    for (int i = 0; i < 3; ++i) {
        saved[i].empty() ? unsetenv(names[i]) : setenv(names[i], saved[i].c_str(), 1);
    }
}

class LayoutConsoleCommands : public testing::Test {
protected:
    // The reset drops a language or direction left by an earlier test. The console member is
    // constructed before SetUp runs, so it has to find commands that are added after it exists.
    void SetUp() override {
        LocalizationManager::ResetForTests();
        ConsoleCommandAdder::Initialize();
    }
    void TearDown() override { LocalizationManager::ResetForTests(); }
    DeveloperConsole console;
};

TEST_F(LayoutConsoleCommands, OverrideTheDirectionUntilTheLanguageIsSetAgain) {
    LocalizationManager::Init(Languages::_en);
    EXPECT_EQ(console.ProcessCommandRequest("SetUILayoutType RightToLeft"),
              "SetUILayoutType response: Ran successfully.");
    EXPECT_TRUE(LocalizationManager::IsTextRightToLeft());
    EXPECT_EQ(console.ProcessCommandRequest("GetUILayoutType"), "GetUILayoutType response: RightToLeft");
    // The argument may be a number as well as a name. The direction was RightToLeft just before,
    // so reading LeftToRight afterwards proves that 1 took effect.
    EXPECT_EQ(console.ProcessCommandRequest("SetUILayoutType 1"),
              "SetUILayoutType response: Ran successfully.");
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::LeftToRight);
    // No argument, a name in the wrong letter case and a number out of range: each must be refused
    // and leave the direction from the previous command in place.
    for (const char* bad : {"SetUILayoutType", "SetUILayoutType righttoleft", "SetUILayoutType 7"}) {
        EXPECT_EQ(console.ProcessCommandRequest(bad).find("Ran successfully"), std::string::npos) << bad;
        EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::LeftToRight) << bad;
    }
    // Init is given the language already in use, yet it must work the direction out again from
    // that language and not keep the one set by hand.
    LocalizationManager::SetUILayoutType(UILayoutType::RightToLeft);
    LocalizationManager::Init(Languages::_en);
    EXPECT_EQ(LocalizationManager::GetUILayoutType(), UILayoutType::LeftToRight);
    LocalizationManager::Init(Languages::_ar);
    EXPECT_EQ(console.ProcessCommandRequest("GetUILayoutType"), "GetUILayoutType response: RightToLeft");
}

// The sample language list, as the build packs it.
engine::json::Json SampleLanguageList() {
    // The path climbs from the fixtures directory to the built-in content, so the real list is
    // tested and not a copy of it.
    std::ifstream in(std::string(MARIVEL_TEST_FIXTURES_DIR) + "/../../content/builtin/shared/languages.json");
    std::stringstream text;
    text << in.rdbuf();
    return *engine::json::Parse(text.str());
}

class FontManagerTest : public testing_support::EngineFixture {};

TEST_F(FontManagerTest, TheGlobalFontTableHoldsANotoFamilyForEveryLanguage) {
    engine::ResourceStore store(engine::ResourceStore::DefaultRoot());
    auto globalAssets = store.LoadTemplate("GlobalAssets");
    ASSERT_TRUE(globalAssets);
    // The font lookups below go through the FontManager instance, which is expected to exist once
    // this template has been instantiated.
    globalAssets->Instantiate();
    ASSERT_NE(Localization::FontManager::instance(), nullptr);

    auto list = SampleLanguageList();
    std::set<int> ids;
    for (const auto& language : list["languages"]) {
        auto read = engine::json::FromJson<Localization::LanguageData>(language);
        ASSERT_TRUE(read.Ok()) << read.error;
        // insert reports false for an id already in the set, so a language listed twice fails here
        // with its own entry printed.
        EXPECT_TRUE(ids.insert(static_cast<int>(read.value->language_id)).second) << language.dump();
        EXPECT_FALSE(read.value->native_name.empty());
        // There are two steps: the font name in the list finds an asset, and the asset's own name
        // must then find a family in the library.
        const auto& font = Localization::FontManager::GetFontAssetByName(read.value->font);
        EXPECT_NE(engine::FontLibrary::Shared().FindFamily(font.name), nullptr) << font.name;
    }
    EXPECT_EQ(ids.size(), 70u);
    // A try block is used in place of EXPECT_THROW because the message has to be compared too;
    // FAIL catches the case where nothing is thrown.
    try {
        Localization::FontManager::GetFontAssetByName("Klingon");
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Klingon not found in SerializableDictionary");
    }
}

} // namespace
