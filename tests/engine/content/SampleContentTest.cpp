/*
 * Checks the packed sample content by loading it through a real catalog, without the HTTP server.
 * Each test initialises the catalog with the built "builtin" document and then adds the "remote"
 * one through a file URL. After that, assets of both are looked up by key in the same catalog. The
 * content has to be built beforehand, since the tests read it from the build tree.
 */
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
    // A sprite inside a sheet can be addressed by its name or by its number, in brackets after the
    // sheet's key.
    EXPECT_TRUE(catalog.HasKey("SampleIcons[circle]", engine::AssetType::Sprite));
    EXPECT_TRUE(catalog.HasKey("SampleIcons[1]", engine::AssetType::Sprite));
    auto card = catalog.LoadTemplate("SampleCard");
    ASSERT_TRUE(card->WaitForCompletion());
    EXPECT_EQ(card->Json()["name"], "SampleCard");

    ASSERT_TRUE(catalog.LoadCatalog("file://" + Built("remote").string())->WaitForCompletion());
    // Nothing has loaded this clip yet, so its bundle still counts as a download, even though the
    // catalog came from a file URL.
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    auto clip = catalog.LoadAudioClip("narration_story1_title");
    ASSERT_TRUE(clip->WaitForCompletion()) << clip->Error();
    // "OggS" is the marker that begins every Ogg page, so this shows that real audio data came
    // through.
    EXPECT_EQ(std::string(clip->Bytes()->begin(), clip->Bytes()->begin() + 4), "OggS");
    // Loading the clip stored its bundle, so nothing is left to fetch. An empty optional would not
    // equal 0, so the size also has to be known.
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), 0);
}

// Every story of the sample content has its tables, its icon and a title narration in English
// and in Arabic, each under its own key (story 41's under "gospel_story").
TEST_F(SampleContentTest, EveryStoryHasTablesAnIconAndItsTitleNarrations) {
    auto& catalog = MakeCatalog(Built("builtin"));
    ASSERT_TRUE(catalog.Initialize()->WaitForCompletion()) << "build the marivel_content target first";
    ASSERT_TRUE(catalog.LoadCatalog("file://" + Built("remote").string())->WaitForCompletion());
    for (int story = 1; story <= 41; ++story) {
        SCOPED_TRACE("story " + std::to_string(story));
        // Only the narration key uses this id. The table, the icon and the name looked up inside
        // the table keep the number, also for story 41.
        const std::string id = story == 41 ? "gospel_story" : "story" + std::to_string(story);
        for (const std::string lang : {"en", "ar"}) {
            auto table = catalog.LoadText("localizedStrings_story" + std::to_string(story) + "_" + lang);
            ASSERT_TRUE(table->WaitForCompletion()) << table->Error();
            auto audio = nlohmann::json::parse(table->Text())["audio"];
            // A name absent from the table yields a JSON null, and its conversion to a string
            // throws, which fails the test.
            const std::string file = audio["sounds/narration_story" + std::to_string(story) + "_title.mp3"];
            const std::string key = "narration_" + id + "_title" + (lang == "en" ? "" : "_" + lang);
            // For story 41 in Arabic, "sounds/narration_story41_title.mp3" has to map to
            // "sounds/ar/narration_gospel_story_title_ar.mp3". English keys carry no language
            // suffix.
            EXPECT_EQ(file, "sounds/" + lang + "/" + key + ".mp3");
            EXPECT_TRUE(catalog.HasKey(key, engine::AssetType::AudioClip)) << key;
        }
        auto icon = catalog.LoadText("Story " + std::to_string(story));
        ASSERT_TRUE(icon->WaitForCompletion()) << icon->Error();
        auto asset = nlohmann::json::parse(icon->Text());
        EXPECT_EQ(asset["storyNumber"], story);
        // The activity types repeat in fours: story 1 has 0, story 4 has 3, story 5 has 0 again
        // and story 41 has 0.
        EXPECT_EQ(asset["activityType"], (story - 1) % 4);
        // The icon asset stores the sprite's catalog key as text, so a wrong reference shows up
        // here and not when the icon is drawn.
        EXPECT_TRUE(catalog.HasKey(asset["iconImage"].get<std::string>(), engine::AssetType::Sprite))
            << asset["iconImage"];
    }
    EXPECT_TRUE(catalog.HasKey("StoryIcons-0[8]", engine::AssetType::Sprite));
    EXPECT_TRUE(catalog.HasKey("StoryIcons-4[39]", engine::AssetType::Sprite));
    EXPECT_TRUE(catalog.HasKey("StoryIcons-4[_story_gospel]", engine::AssetType::Sprite));
    EXPECT_TRUE(catalog.HasKey("theme", engine::AssetType::AudioClip));
}

} // namespace
