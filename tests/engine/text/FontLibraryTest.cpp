/*
 * Checks how FontLibrary finds families, picks a face for a script, opens fonts at a size and
 * closes them again. Each test gets a fresh library from the fixture, so counts of open fonts,
 * aliases and remembered failures do not carry over between tests. Most tests go from a family
 * name to its face and then either compare faces or open one.
 */
#include "engine/text/FontLibrary.h"

#include "tests/support/LogCapture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::CjkVariant;
using engine::FontFace;
using engine::FontFamily;
using engine::FontLibrary;
using engine::Script;

namespace {

class FontLibraryTest : public testing::Test {
protected:
    FontLibrary fonts;

    // Uses one fixed size, 24, for each lookup. An unknown family is recorded as a failure and
    // gives an empty face, so the test carries on without following a null pointer.
    FontFace FaceFor(const std::string& family, Script script, char32_t sample) {
        const FontFamily* found = fonts.FindFamily(family);
        EXPECT_NE(found, nullptr) << family;
        return found ? fonts.FaceFor(*found, script, sample, 24) : FontFace{};
    }
};

TEST_F(FontLibraryTest, DefaultFamiliesOpenAndAreCached) {
    ASSERT_TRUE(fonts.Initialised());
    for (const char* name : {"NotoSans", "NotoSansArabic", "NotoSansHebrew", "NotoSansDevanagari",
                             "NotoSansThai", "NotoSansCJKsc", "NotoSansCJKjp", "NotoSerifTibetan"}) {
        const FontFamily* family = fonts.FindFamily(name);
        ASSERT_NE(family, nullptr) << name;
        TTF_Font* font = fonts.Open(family->face, 24);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(fonts.Open(family->face, 24), font) << "a second open reuses the font";
    }
    // Size is part of what identifies an open font: the same face at 25 and at 24 gives two
    // different fonts.
    EXPECT_NE(fonts.Open(fonts.FindFamily("NotoSans")->face, 25),
              fonts.Open(fonts.FindFamily("NotoSans")->face, 24));
}

TEST_F(FontLibraryTest, CjkVariantsAreFacesOfTheCollection) {
    // These indices are positions inside the collection file, so they must match the order in
    // which that file stores its faces.
    EXPECT_EQ(fonts.FindFamily("NotoSansCJKjp")->face.index, 0);
    EXPECT_EQ(fonts.FindFamily("NotoSansCJKkr")->face.index, 1);
    EXPECT_EQ(fonts.FindFamily("NotoSansCJKsc")->face.index, 2);
    EXPECT_EQ(fonts.FindFamily("NotoSansCJKtc")->face.index, 3);
    // The faces really differ: the collection's family names say which is which.
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Open(fonts.FindFamily("NotoSansCJKkr")->face, 20)),
                 "Noto Sans CJK KR");
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Open(fonts.FindFamily("NotoSansCJKtc")->face, 20)),
                 "Noto Sans CJK TC");
}

TEST_F(FontLibraryTest, FaceForFallsBackPerScript) {
    const FontFace latin = fonts.FindFamily("NotoSans")->face;
    const FontFace arabic = fonts.FindFamily("NotoSansArabic")->face;
    // The family's own face serves what it covers.
    EXPECT_EQ(FaceFor("NotoSansArabic", Script::Arabic, U'\u0628'), arabic);
    EXPECT_EQ(FaceFor("NotoSans", Script::Latin, U'a'), latin);
    // Latin letters are not in the Arabic face: they come from NotoSans.
    EXPECT_EQ(FaceFor("NotoSansArabic", Script::Latin, U'a'), latin);
    // Han in a Latin family: the collection in the family's variant (default SC).
    EXPECT_EQ(FaceFor("NotoSans", Script::Han, U'\u4E16').index,
              static_cast<int>(CjkVariant::SimplifiedChinese));
    // The variant's enum value doubles as the face index here, which is why it can be cast and
    // compared directly. Kana and Hangul choose their own variant, although Han in the same family
    // gives Simplified Chinese.
    EXPECT_EQ(FaceFor("NotoSans", Script::Hiragana, U'\u304B').index, static_cast<int>(CjkVariant::Japanese));
    EXPECT_EQ(FaceFor("NotoSans", Script::Hangul, U'\uD55C').index, static_cast<int>(CjkVariant::Korean));
    // A CJK family keeps its own face for every CJK script it covers.
    EXPECT_EQ(FaceFor("NotoSansCJKtc", Script::Hiragana, U'\u304B').index, 3);
    // Compares the whole face and not just the index, because an index says nothing about which
    // file it belongs to.
    EXPECT_EQ(FaceFor("NotoSans", Script::Devanagari, U'\u0928'),
              fonts.FindFamily("NotoSansDevanagari")->face);
}

TEST_F(FontLibraryTest, ConfigureAddsAliasesAndFilesAndRefusesUnsafeNames) {
    testing_support::LogCapture log;
    // Taken before Configure so that the later comparison shows the table change is visible to
    // anything that remembers a generation.
    const int generation = fonts.Generation();
    // Each inner pair starts with a string, so nlohmann builds an object from the braces. A string
    // value points at another family; an object value names a file, with an optional face index
    // and CJK variant.
    const nlohmann::json table = {
        {"Latin", "NotoSans"},
        {"Amharic", {{"file", "NotoSansEthiopic-Regular.ttf"}}},
        {"Japanese", {{"file", "NotoSansCJK-Regular.ttc"}, {"index", 0}, {"cjk", "jp"}}},
        {"Escape", {{"file", "../../etc/passwd"}}},
        {"Absolute", {{"file", "/etc/passwd"}}},
        {"Missing", {{"file", "NoSuchFont.ttf"}}},
        {"Dangling", "NoSuchFamily"},
    };
    // The seven entries split into three accepted and four logged errors, so one bad entry does
    // not stop the others from being applied.
    EXPECT_EQ(fonts.Configure(table), 3);
    EXPECT_EQ(log.Errors(), 4);
    EXPECT_NE(fonts.Generation(), generation);
    EXPECT_EQ(fonts.FindFamily("Latin")->face, fonts.FindFamily("NotoSans")->face);
    ASSERT_NE(fonts.FindFamily("Amharic"), nullptr);
    EXPECT_NE(fonts.Open(fonts.FindFamily("Amharic")->face, 20), nullptr);
    EXPECT_EQ(fonts.FindFamily("Japanese")->cjk, CjkVariant::Japanese);
    EXPECT_EQ(fonts.FindFamily("Escape"), nullptr);
    EXPECT_EQ(fonts.FindFamily("Absolute"), nullptr);
    EXPECT_EQ(fonts.FindFamily("Dangling"), nullptr);
}

TEST_F(FontLibraryTest, MissingFileLogsOnceAndGivesNull) {
    testing_support::LogCapture log;
    const FontFace missing{"/nonexistent/NoFont.ttf", 0};
    EXPECT_EQ(fonts.Open(missing, 20), nullptr);
    // Asking at another size adds no second error: the failure is remembered for the face,
    // whatever the size.
    EXPECT_EQ(fonts.Open(missing, 30), nullptr);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("cannot open font \"/nonexistent/NoFont.ttf\""));
}

TEST_F(FontLibraryTest, TrimClosesFontsPastTheLimit) {
    const FontFace face = fonts.FindFamily("NotoSans")->face;
    // Sizes 10 to 14 give five open fonts of one face.
    for (int size = 10; size < 15; ++size) {
        fonts.Open(face, size);
    }
    fonts.Trim(10);
    EXPECT_EQ(fonts.OpenCount(), 5u);
    // Five is over the limit of 4, and Trim then closes all of them, not just the one in excess. A
    // TTF_Font pointer obtained earlier must therefore not be used after a Trim; the face stays
    // valid and can be opened again.
    fonts.Trim(4);
    EXPECT_EQ(fonts.OpenCount(), 0u);
    EXPECT_NE(fonts.Open(face, 12), nullptr);
}

} // namespace
