#include "engine/content/ContentCatalog.h"
#include "tests/engine/content/ContentFixture.h"

#include <gtest/gtest.h>

namespace {

// The sample content as the build packs it (tools/, content/).
class SampleContentTest : public content_test::ContentFixture {
protected:
    static std::filesystem::path Built(const std::string& catalog) {
        return std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "content" / catalog / "catalog.json";
    }
};

TEST_F(SampleContentTest, TheBuiltCatalogsLoadAndServeTheirAssets) {
    auto& catalog = MakeCatalog(Built("builtin"));
    ASSERT_TRUE(catalog.Initialize()->WaitForCompletion()) << "build the marivel_content target first";

    auto strings = catalog.LoadText("localizedStrings_app_en");
    ASSERT_TRUE(strings->WaitForCompletion()) << strings->Error();
    EXPECT_EQ(nlohmann::json::parse(strings->Text())["app"]["ok"], "OK");
    auto languages = catalog.LoadData("languages");
    ASSERT_TRUE(languages->WaitForCompletion());
    EXPECT_EQ(languages->Json()["languages"][11]["language_id"], "_en"); // the list is in numeric order
    EXPECT_TRUE(catalog.HasKey("SampleIcons[circle]", engine::AssetType::Sprite));
    EXPECT_TRUE(catalog.HasKey("SampleIcons[1]", engine::AssetType::Sprite));
    auto card = catalog.LoadTemplate("SampleCard");
    ASSERT_TRUE(card->WaitForCompletion());
    EXPECT_EQ(card->Json()["name"], "SampleCard");

    ASSERT_TRUE(catalog.LoadCatalog("file://" + Built("remote").string())->WaitForCompletion());
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    auto clip = catalog.LoadAudioClip("narration_story1_title");
    ASSERT_TRUE(clip->WaitForCompletion()) << clip->Error();
    EXPECT_EQ(std::string(clip->Bytes()->begin(), clip->Bytes()->begin() + 4), "RIFF");
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), 0);
}

} // namespace
