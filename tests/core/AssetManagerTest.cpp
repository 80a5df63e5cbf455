/*
 * Checks how asset paths become catalog keys and how AssetManager owners load, share and drop
 * assets. The key tests need no engine: one compares listed examples, the other sets the key rule
 * against a regular expression. The rest use a small catalog that the fixture writes, serves and
 * fills with both good and broken entries. The caching calls give routines, so a test hands them
 * to Run, which steps frames until they end, before it reads the static getters. The caches behind
 * those getters outlive a single owner, so the fixture clears them before and after each test.
 */
#include "core/assets/AssetManager.h"
#include "core/GlobalCoroutine.h"
#include "core/assets/AssetDecoding.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <regex>

using namespace marivel;
using engine::AssetType;

namespace {

struct KeyCase {
    const char* path;
    const char* key;
};

class CatalogKey : public testing::TestWithParam<KeyCase> {};

TEST_P(CatalogKey, IsTheFileNameWithoutFoldersAndLastExtension) {
    EXPECT_EQ(AssetManager::GetAssetLoadingName(GetParam().path), GetParam().key);
}

// The last dot counts wherever it stands: in "folder.old/file" the text "old/file" passes for the
// extension, so the key is "folder". In "a.b.c" the run "a" is passed over because two dots follow
// it, which leaves "b". "dir/sub/" has no dot and ends in a slash, so no run touches the end and
// the key is empty.
INSTANTIATE_TEST_SUITE_P(
    AssetManager, CatalogKey,
    testing::Values(KeyCase{"sounds/narration_story1_title.mp3", "narration_story1_title"},
                    KeyCase{"story1_data", "story1_data"}, KeyCase{"abc/def.json", "def"},
                    KeyCase{"a.b.c", "b"}, KeyCase{"name.", "name"}, KeyCase{"folder.old/file", "folder"},
                    KeyCase{"dir/sub/", ""}, KeyCase{"C:\\art\\Icon.PNG", "Icon"}));

// The key rule as a pattern: the leftmost run without '/', '\\' or '.' that is followed by the last
// extension or by the end. Every short path over those characters gives the same key.
TEST(AssetManager, CatalogKeyMatchesTheRuleOnEveryShortPath) {
    const std::regex rule(R"([^\/\\.]+(?=\.[^\.]*$|$))", std::regex::ECMAScript | std::regex::icase);
    const std::string alphabet = "a./\\\n";
    std::vector<std::string> paths{""};
    // Each pass appends one character to the paths of the previous length, which sit in [begin,
    // end). Since end is read before the pushes, a pass does not feed on its own output. Six
    // passes over five characters give 1 + 5 + 25 + ... + 15625 = 19531 paths.
    for (std::size_t begin = 0, length = 0; length < 6; ++length) {
        const std::size_t end = paths.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                paths.push_back(paths[i] + c);
            }
        }
        begin = end;
    }
    for (const auto& path : paths) {
        std::smatch match;
        const std::string expected = std::regex_search(path, match, rule) ? match.str(0) : std::string();
        ASSERT_EQ(AssetManager::GetAssetLoadingName(path), expected) << "path \"" << path << "\"";
    }
}

struct Record {
    std::string title;
    int pages = 0;
    // Ties the JSON names to the members, so the texts in the fixture's catalog must use these
    // same names.
    static void Describe(engine::json::Fields<Record>& f) {
        f.Field("title", &Record::title);
        f.Field("pages", &Record::pages);
    }
};

// Adds no behaviour; it is the component on which Run starts its routines.
class Host : public engine::Component {};

class AssetManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AssetManager::ClearCaches();
        root_ = DataDir() / "content";
        std::string png;
        {
            // The picture is 4 x 2, so the sheet's two 2 x 2 slices lie side by side, "left" at x
            // 0 and "right" at x 2. Tests rely on both the width and that offset.
            auto bytes = engine::PngCodec::Encode(engine::Picture(4, 2, engine::Rgba8::White()));
            png.assign(bytes.begin(), bytes.end());
        }
        // Streamed applies to the asset added just before it, so music_loop streams and tap does
        // not. broken_data stops after its colon and the narration's bytes are no sound: both are
        // listed, yet neither holds usable content.
        content_test::CatalogBuilder builder;
        builder.Bundle("art")
            .Asset("Icon", "icon.png", AssetType::Sprite, png)
            .Asset("Sheet", "sheet.png", AssetType::SpriteSheet, png, {},
                   {{"left", 0, 0, 2, 2}, {"right", 2, 0, 2, 2}})
            .Asset("story7_data", "story7_data.json", AssetType::Text, R"({"title":"Seven","pages":12})")
            .Asset("broken_data", "broken_data.json", AssetType::Text, R"({"title":)")
            .Asset("narration_gospel_story_p2", "n.wav", AssetType::AudioClip, "not a sound")
            .Asset("music_loop", "music_loop.wav", AssetType::AudioClip, Sine(2.0))
            .Streamed()
            .Asset("tap", "tap.wav", AssetType::AudioClip, Sine(0.5));
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // served catalog.
        ASSERT_TRUE(ServeCatalog(builder.Write(root_), RegisterAssetDecoders));
    }
    static std::string Sine(double seconds) {
        auto bytes = audio_test::SineWav(seconds);
        return std::string(bytes.begin(), bytes.end());
    }
    void TearDown() override {
        AssetManager::ClearCaches();
        EngineFixture::TearDown();
    }
    // The limit of 20 frames turns a routine that hangs into a failure instead of an endless loop.
    // The ASSERT returns from Run alone, so the calling test still goes on to its next line.
    void Run(engine::Routine<> routine) {
        auto handle = host_->StartRoutine(std::move(routine));
        for (int i = 0; i < 20 && handle.IsRunning(); ++i) {
            RunFrames(1);
        }
        ASSERT_FALSE(handle.IsRunning());
    }

    std::filesystem::path root_;
    Host* host_ = nullptr;
};

TEST_F(AssetManagerTest, DisposingOneOwnerRemovesSharedNamesButHeldObjectsStayValid) {
    AssetManager a, b;
    Run(a.CacheSprites({"art/Icon.png", "Sheet[right]"}));
    Run(b.CacheSprite("art/Icon.png"));
    auto held = AssetManager::GetCachedSprite("art/Icon.png");
    ASSERT_TRUE(held);
    EXPECT_EQ(AssetManager::GetCachedSprite("Sheet[right]")->rect().x, 2);
    EXPECT_EQ(a.LoadedAssets(), (std::vector<std::string>{"art/Icon.png", "Sheet[right]"}));
    // Both owners cached this name, but the first Dispose takes it away from both. Code that needs
    // the sprite for longer must keep its own reference, as held does.
    a.Dispose();
    try {
        AssetManager::GetCachedSprite("art/Icon.png");
        FAIL() << "the name should be gone for every owner";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "art/Icon.png not found in SerializableDictionary");
    }
    EXPECT_EQ(held->texture()->Width(), 4) << "an object already held stays valid";
    a.Dispose(); // a second Dispose does nothing
    b.Dispose();
}

TEST_F(AssetManagerTest, AudioKeysOfStory41NarrationAndUnknownKeys) {
    AssetManager owner;
    // The plain key, narration_story41_p2, is not in the catalog; narration_gospel_story_p2 is.
    // The load is recorded under the path as requested, not under the catalog key.
    Run(owner.CacheAudioClip("sounds/narration_story41_p2.mp3"));
    EXPECT_EQ(owner.LoadedAssets(), (std::vector<std::string>{"sounds/narration_story41_p2.mp3"}));
    Run(owner.CacheAudioClip("sounds/story41_theme.mp3")); // no catalog lists it: skipped silently
    EXPECT_EQ(owner.LoadedAssets().size(), 1u);
    // An uncached audio name gives nullptr, whereas GetCachedSprite throws for an uncached sprite.
    EXPECT_EQ(AssetManager::GetCachedAudioClip("sounds/story41_theme.mp3"), nullptr);
    owner.Dispose();
}

TEST_F(AssetManagerTest, ClipsTheCatalogMarksStreamedDecodeWhilePlayingTheOthersAtLoad) {
    struct Case {
        const char* key;
        engine::AudioLoadType type;
        double seconds;
    };
    // The destructor shuts audio down even when an ASSERT leaves the test early, and after the
    // loop's own load and clip are gone.
    struct SilentAudio {
        SilentAudio() { engine::AudioSystem::Init(engine::AudioMode::Silent); }
        ~SilentAudio() { engine::AudioSystem::Shutdown(); }
    } audio;
    for (const Case& c : {Case{"music_loop", engine::AudioLoadType::Streamed, 2.0},
                          Case{"tap", engine::AudioLoadType::Decoded, 0.5}}) {
        auto load = engine::ContentCatalog::Instance().LoadAudioClip(c.key);
        load->WaitForCompletion();
        auto clip = load->Succeeded() ? load->Get<engine::AudioClip>() : nullptr;
        ASSERT_TRUE(clip) << c.key;
        EXPECT_EQ(clip->LoadType(), c.type) << c.key;
        EXPECT_TRUE(clip->HasData()) << c.key;
        EXPECT_NEAR(clip->Length(), c.seconds, 0.01) << c.key;
    }
}

TEST_F(AssetManagerTest, JsonGettersCompleteWithARecordOrAFailureButNeverHang) {
    testing_support::LogCapture log;
    auto good = AssetManager::GetJsonAsType<Record>("story7_data");
    auto missing = AssetManager::GetJsonAsType<Record>("story99_data");
    auto broken = AssetManager::GetJsonAsType<Record>("broken_data");
    // All three loads were started before this first wait, so they can overlap, and a later Run
    // may find its getter already finished.
    Run(good->WaitForCompletion());
    Run(missing->WaitForCompletion());
    Run(broken->WaitForCompletion());
    ASSERT_TRUE(good->asset);
    EXPECT_EQ(good->asset->pages, 12);
    EXPECT_TRUE(missing->Failed());
    EXPECT_TRUE(broken->Failed());
    EXPECT_TRUE(log.Contains("JSON asset 'broken_data' could not be read"));
    EXPECT_EQ(AssetManager::GetJsonAsTypeSynchronous<Record>("folder/story7_data.json").title, "Seven");
    // The synchronous getter returns the record itself and has no handle to carry a failure, so it
    // throws.
    EXPECT_THROW(AssetManager::GetJsonAsTypeSynchronous<Record>("story99_data"), std::runtime_error);
}

TEST_F(AssetManagerTest, ReferenceGetterCompletesWithoutARecordForABlankMissingOrBrokenKey) {
    auto good = AssetManager::GetJsonAssetReferenceAsType<Record>(engine::AssetRef{"story7_data"});
    auto blank = AssetManager::GetJsonAssetReferenceAsType<Record>(engine::AssetRef{});
    auto missing = AssetManager::GetJsonAssetReferenceAsType<Record>(engine::AssetRef{"ctr_nothing"});
    auto broken = AssetManager::GetJsonAssetReferenceAsType<Record>(engine::AssetRef{"broken_data"});
    // The getters stay owned by the locals above; the loop just borrows raw pointers. Failed loads
    // must complete too, or a routine waiting on one would never resume.
    for (auto* getter : {good.get(), blank.get(), missing.get(), broken.get()}) {
        Run(getter->WaitForCompletion());
        EXPECT_TRUE(getter->IsCompleted()) << getter->Key();
    }
    ASSERT_TRUE(good->asset);
    EXPECT_EQ(good->asset->title, "Seven");
    EXPECT_TRUE(blank->Failed());
    EXPECT_TRUE(missing->Failed());
    EXPECT_TRUE(broken->Failed());
}

} // namespace
