/*
 * Drives the content catalog from end to end against real files and a local HTTP server. The
 * fixture writes an installed catalog and, where needed, a remote one; the catalog is initialised
 * first, remote catalogs are added to it, and then keys are looked up, downloaded, loaded and
 * released. Work moves on either through repeated updates or inside a blocking wait, and the tests
 * use both. Many checks read the download size of a key, which is zero once its bundles are on the
 * device and has no value when it can't be worked out. The failure tests damage files, links,
 * replies or sizes and then check what is left behind.
 */
#include "engine/content/ContentCatalog.h"
#include "engine/json/Json.h"
#include "tests/engine/content/ContentFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace {

using content_test::CatalogBuilder;
using engine::AssetType;
using engine::ContentCatalog;

// A decoded "picture" for tests: which sheet rectangle was asked for.
struct FakeSprite {
    // Holds the key of the whole sheet, even when one of its rectangles was asked for.
    std::string key;
    int x = 0;
    int width = 0;
};

// The helpers build on each other: the remote files must be written before their catalog is
// loaded, and the installed catalog must be initialised before that. Tests that need to damage a
// file or change a reply call the single steps themselves.
class ContentCatalogTest : public content_test::ContentFixture {
protected:
    // Installed: strings (text, labelled), a sheet in "ui", a template that needs "ui".
    std::filesystem::path WriteInstalled() {
        // Each asset belongs to the bundle named last before it, so the order of these calls
        // matters. Several tests rely on the exact contents, for instance on the order of keys and
        // on "stop" starting at x 16 with width 8.
        return CatalogBuilder()
            .Bundle("strings")
            .Asset("localizedStrings_app_en", "app_en.json", AssetType::Text, R"({"app":{"ok":"OK"}})",
                   {"tables"})
            .Asset("languages", "languages.json", AssetType::Text, R"({"languages":[]})", {"tables"})
            .Asset("story1_data", "story/story1_data.json", AssetType::Data, R"({"pages":3})")
            .Bundle("ui")
            .Asset("Icons", "icons.png", AssetType::SpriteSheet, "PNGBYTES", {},
                   {{"play", 0, 0, 16, 16}, {"stop", 16, 0, 8, 16}})
            .Bundle("templates", {"ui"})
            .Asset("Card", "card.json", AssetType::Template, R"({"name":"Card"})")
            .Write(InstalledFolder());
    }
    // Remote: a clip in "narration" that depends on "art"; "big" is large.
    void WriteRemote(size_t bigSize = 1000) {
        // The three sizes differ so that a test can tell from the byte count which asset it got.
        CatalogBuilder()
            .Bundle("art")
            .Asset("artdlcstory1", "art.png", AssetType::Sprite, std::string(300, 'p'))
            .Bundle("narration", {"art"})
            .Asset("narration_story1_title", "title.wav", AssetType::AudioClip, std::string(500, 'w'))
            .Bundle("big")
            .Asset("big_clip", "big.wav", AssetType::AudioClip, std::string(bigSize, 'b'))
            .Write(RemoteFolder());
        ServeRemoteFolder();
    }
    ContentCatalog& InitializedCatalog() {
        auto& catalog = MakeCatalog(WriteInstalled());
        // GoogleTest's ASSERT macros return nothing and can't be used in a function that returns a
        // value, so a failed start is only recorded here and the test goes on.
        EXPECT_TRUE(catalog.Initialize()->WaitForCompletion());
        return catalog;
    }
    // Loading the catalog fetches the list only; the remote bundles still have to be downloaded
    // afterwards.
    ContentCatalog& WithRemote(size_t bigSize = 1000) {
        WriteRemote(bigSize);
        auto& catalog = InitializedCatalog();
        EXPECT_TRUE(catalog.LoadCatalog(RemoteCatalogUrl())->WaitForCompletion());
        return catalog;
    }
    // The name is the file name with its ending, as in "big.bundle".
    std::string BundleBytes(const std::string& name) { return content_test::ReadText(RemoteFolder() / name); }
};

TEST_F(ContentCatalogTest, InitialisesWithTheInstalledCatalogAndAnswersLookUps) {
    auto& catalog = MakeCatalog(WriteInstalled());
    EXPECT_FALSE(catalog.IsInitialized());
    auto init = catalog.Initialize();
    // A second call while the first is under way hands back the same operation and starts no
    // other.
    EXPECT_EQ(catalog.Initialize(), init);
    UpdateUntilDone(init);
    EXPECT_TRUE(init->Succeeded()) << init->Error();
    EXPECT_TRUE(catalog.IsInitialized());

    // Keys come in the order the catalog was written, not sorted: "localizedStrings_app_en" stands
    // before "languages".
    EXPECT_EQ(catalog.Keys(), (std::vector<std::string>{"localizedStrings_app_en", "languages", "story1_data",
                                                        "Icons", "Card"}));
    // A rectangle can be named by its name or by its position from zero. The sheet has two, so
    // "stop" is also [1], and [2] is past the end.
    EXPECT_TRUE(catalog.HasKey("Icons[stop]"));
    EXPECT_TRUE(catalog.HasKey("Icons[1]"));
    EXPECT_FALSE(catalog.HasKey("Icons[2]"));
    EXPECT_FALSE(catalog.HasKey("Card[0]"));
    // A sheet also answers as a sprite, while a template doesn't.
    EXPECT_TRUE(catalog.HasKey("Icons", AssetType::Sprite));
    EXPECT_FALSE(catalog.HasKey("Card", AssetType::Sprite));
    EXPECT_FALSE(catalog.HasKey("nothing"));

    auto locations = catalog.Locations("Card");
    ASSERT_EQ(locations.size(), 1u);
    ASSERT_EQ(locations[0].dependencies.size(), 2u);
    // The entry's own bundle comes first and the bundles it depends on follow.
    EXPECT_EQ(locations[0].dependencies[0].primaryKey, "templates.bundle");
    EXPECT_EQ(locations[0].dependencies[1].primaryKey, "ui.bundle");
    EXPECT_TRUE(locations[0].dependencies[1].onDevice);
    // The id joins the bundle's file path and the asset's path inside the bundle with a '#'.
    EXPECT_EQ(locations[0].internalId, (InstalledFolder() / "templates.bundle").string() + "#card.json");
    EXPECT_TRUE(catalog.Locations("nothing").empty());
    EXPECT_EQ(catalog.DownloadSize("Card"), 0);
    // No value means the key is unknown, which callers must keep apart from zero, where nothing
    // has to be fetched.
    EXPECT_EQ(catalog.DownloadSize("nothing"), std::nullopt);
}

TEST_F(ContentCatalogTest, LoadsTextDataAndTemplatesAsyncAndBlocking) {
    auto& catalog = InitializedCatalog();
    int calls = 0;
    auto text =
        catalog.Load("localizedStrings_app_en", AssetType::Text, [&](const engine::AssetHandle& handle) {
            ++calls;
            EXPECT_TRUE(handle->Succeeded());
        });
    // Even an installed asset isn't ready when the call returns; the load finishes, and the
    // callback runs, during later updates.
    EXPECT_FALSE(text->IsDone());
    UpdateUntilDone(text);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text->Text(), R"({"app":{"ok":"OK"}})");

    auto data = catalog.LoadData("story1_data");
    EXPECT_TRUE(data->WaitForCompletion());
    EXPECT_EQ(data->Json()["pages"], 3);
    // The key is listed as data, yet it also loads as text and then gives the stored characters
    // unparsed.
    auto asText = catalog.LoadText("story1_data");
    EXPECT_TRUE(asText->WaitForCompletion());
    EXPECT_EQ(asText->Text(), R"({"pages":3})");
    auto card = catalog.LoadTemplate("Card");
    EXPECT_TRUE(card->WaitForCompletion());
    EXPECT_EQ(card->Json()["name"], "Card");
    // Asking for a type other than the one held gives null instead of a wrong cast.
    EXPECT_EQ(card->Get<std::string>(), nullptr);
}

// A small bundle is read whole on first use and a large one file by file; both give every
// asset's own bytes, on the first use and after it.
TEST_F(ContentCatalogTest, SmallAndLargeBundlesGiveEachAssetsBytes) {
    const std::string large(2 * 1024 * 1024, 'L');
    auto& catalog = MakeCatalog(CatalogBuilder()
                                    .Bundle("small")
                                    .Asset("small_a", "a.txt", AssetType::Text, "first")
                                    .Asset("small_b", "b.txt", AssetType::Text, "second")
                                    .Bundle("large")
                                    .Asset("large_a", "a.txt", AssetType::Text, large)
                                    .Asset("large_b", "b.txt", AssetType::Text, "after the large one")
                                    .Write(InstalledFolder()));
    ASSERT_TRUE(catalog.Initialize()->WaitForCompletion());
    // In both bundles the second asset is loaded first, so a reader that ignored offsets and
    // started at the front would return the wrong bytes. Each handle is released before the next
    // load.
    const std::pair<const char*, std::string> expected[] = {
        {"small_b", "second"}, {"small_a", "first"}, {"large_b", "after the large one"}, {"large_a", large}};
    for (const auto& [key, text] : expected) {
        auto handle = catalog.LoadText(key);
        ASSERT_TRUE(handle->WaitForCompletion()) << key << ": " << handle->Error();
        EXPECT_EQ(handle->Text(), text) << key;
        catalog.Release(handle);
    }
}

TEST_F(ContentCatalogTest, BadLoadsCompleteWithAFailure) {
    auto& catalog = InitializedCatalog();
    // In turn: an unknown key, a position past the two rectangles, a type that doesn't fit, a
    // rectangle of something that isn't a sheet, and an empty key.
    const std::vector<std::pair<std::string, AssetType>> bad{
        {"missing", AssetType::Text},   {"Icons[9]", AssetType::Sprite}, {"Card", AssetType::AudioClip},
        {"Card[x]", AssetType::Sprite}, {"", AssetType::Text},
    };
    for (const auto& [key, type] : bad) {
        bool called = false;
        // The callback writes to a variable of this loop pass, so the load has to end before the
        // pass does; the update loop below sees to that.
        auto handle = catalog.Load(key, type, [&](const engine::AssetHandle&) { called = true; });
        UpdateUntilDone(handle);
        EXPECT_TRUE(called) << key;
        EXPECT_FALSE(handle->Succeeded()) << key;
        EXPECT_FALSE(handle->Error().empty()) << key;
        EXPECT_EQ(handle->Bytes(), nullptr) << key;
        // The same load again without a callback and with a blocking wait, as both ways of waiting
        // must report the failure.
        EXPECT_FALSE(catalog.Load(key, type)->WaitForCompletion()) << key;
    }
}

TEST_F(ContentCatalogTest, DecodersMakeTypedSpritesFromSheets) {
    auto& catalog = InitializedCatalog();
    catalog.Decoders().Register<FakeSprite>(
        AssetType::Sprite, [](const std::vector<std::uint8_t>& bytes, const engine::AssetSource& source) {
            // The decoder gets the bytes of the whole sheet even when one rectangle was asked for;
            // cutting it out is the decoder's task.
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNGBYTES");
            auto sprite = std::make_shared<FakeSprite>();
            sprite->key = source.entry.key;
            // The pointer is set only for a key with brackets, so -1 marks a request for the whole
            // sheet.
            sprite->x = source.subSprite ? source.subSprite->x : -1;
            sprite->width = source.subSprite ? source.subSprite->width : -1;
            return sprite;
        });
    // "Icons[0]" is "play", with x 0 and width 16. Plain "Icons" has no rectangle and gives -1
    // twice.
    for (const auto& [key, x, width] : std::vector<std::tuple<std::string, int, int>>{
             {"Icons[stop]", 16, 8}, {"Icons[0]", 0, 16}, {"Icons", -1, -1}}) {
        auto handle = catalog.LoadSprite(key);
        ASSERT_TRUE(handle->WaitForCompletion()) << handle->Error();
        auto sprite = handle->Get<FakeSprite>();
        ASSERT_NE(sprite, nullptr) << key;
        EXPECT_EQ(sprite->key, "Icons");
        EXPECT_EQ(sprite->x, x) << key;
        EXPECT_EQ(sprite->width, width) << key;
        EXPECT_EQ(handle->Get<std::string>(), nullptr);
    }
    // A type without a decoder loads as bytes only; a refusing decoder fails the load.
    auto texture = catalog.LoadTexture("Icons");
    ASSERT_TRUE(texture->WaitForCompletion());
    EXPECT_EQ(texture->Get<FakeSprite>(), nullptr);
    // The sheet's stored content, "PNGBYTES", is eight characters long.
    EXPECT_EQ(texture->Bytes()->size(), 8u);
    catalog.Decoders().Register<FakeSprite>(
        AssetType::Texture, [](const auto&, const auto&) { return std::shared_ptr<FakeSprite>(); });
    // The loaded texture has to go first. While a handle holds it, a new load could share it and
    // never reach the decoder just registered, which returns null.
    catalog.Release(texture);
    EXPECT_FALSE(catalog.LoadTexture("Icons")->WaitForCompletion());
}

TEST_F(ContentCatalogTest, ReleaseKeepsAnAssetWhileAnotherHandleHoldsIt) {
    auto& catalog = InitializedCatalog();
    auto first = catalog.LoadText("languages");
    auto second = catalog.LoadText("languages");
    ASSERT_TRUE(first->WaitForCompletion());
    ASSERT_TRUE(second->WaitForCompletion());
    EXPECT_EQ(catalog.ReferenceCount("languages", AssetType::Text), 2);
    // The pointers are compared, not the texts: both handles share one loaded object.
    EXPECT_EQ(first->Get<std::string>(), second->Get<std::string>());

    catalog.Release(first);
    // The second release of the same handle must not count. If it did, the count would fall from 2
    // to 0 and take the asset away from the other holder.
    catalog.Release(first);
    EXPECT_TRUE(first->IsReleased());
    EXPECT_EQ(first->Get<std::string>(), nullptr);
    EXPECT_TRUE(catalog.IsLoaded("languages", AssetType::Text));
    EXPECT_EQ(catalog.ReferenceCount("languages", AssetType::Text), 1);
    EXPECT_EQ(second->Text(), R"({"languages":[]})");

    catalog.Release(second);
    EXPECT_FALSE(catalog.IsLoaded("languages", AssetType::Text));
    auto failed = catalog.LoadText("missing");
    failed->WaitForCompletion();
    // Releasing a failed handle or null must do no harm. There is nothing to compare afterwards,
    // so getting through these calls is the check.
    catalog.Release(failed);
    catalog.Release(nullptr);
}

// A bundle's index is read once while its file stays as it is; a file replaced in place (here
// with the same size, its files in another order) is read with its new index.
TEST_F(ContentCatalogTest, ABundleReplacedInPlaceIsReadWithItsNewIndex) {
    namespace fs = std::filesystem;
    auto& catalog = InitializedCatalog();
    // These loads make the catalog read the old index. The handles are released so that the later
    // loads must go to the bundle again and can't share what is still held.
    for (const char* key : {"languages", "localizedStrings_app_en"}) {
        auto text = catalog.LoadText(key);
        ASSERT_TRUE(text->WaitForCompletion()) << key;
        catalog.Release(text);
    }
    const fs::path bundle = InstalledFolder() / "strings.bundle";
    const auto size = fs::file_size(bundle);
    const auto written = fs::last_write_time(bundle);
    auto bytes = [](std::string text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::string error;
    // "language2" has as many letters as "languages", which keeps the size the same while the
    // content can be told apart.
    ASSERT_TRUE(engine::BundleArchive::Write(bundle,
                                             {{"languages.json", bytes(R"({"language2":[]})")},
                                              {"app_en.json", bytes(R"({"app":{"ok":"OK"}})")},
                                              {"story/story1_data.json", bytes(R"({"pages":3})")}},
                                             error))
        << error;
    ASSERT_EQ(fs::file_size(bundle), size) << "the catalog lists the bundle's size";
    // A quick rewrite could get the same time stamp as the old file on a file system with coarse
    // times. Moving it two seconds past the old stamp makes the change visible, since the size
    // gives no hint.
    fs::last_write_time(bundle, written + std::chrono::seconds(2));

    auto languages = catalog.LoadText("languages");
    ASSERT_TRUE(languages->WaitForCompletion());
    EXPECT_EQ(languages->Text(), R"({"language2":[]})");
    // This file's content is unchanged but its place in the bundle isn't, so an old offset would
    // show up here.
    auto app = catalog.LoadText("localizedStrings_app_en");
    ASSERT_TRUE(app->WaitForCompletion());
    EXPECT_EQ(app->Text(), R"({"app":{"ok":"OK"}})");
}

// A bundle's bytes kept from its first use answer only while its file is there unchanged.
TEST_F(ContentCatalogTest, ABundleRemovedAfterItsFirstUseIsNoLongerRead) {
    auto& catalog = InitializedCatalog();
    auto first = catalog.LoadText("languages");
    ASSERT_TRUE(first->WaitForCompletion());
    std::filesystem::remove(InstalledFolder() / "strings.bundle");
    // Another asset of the same bundle is asked for, because "languages" is still held by the
    // first handle and could be answered without the file.
    auto second = catalog.LoadText("localizedStrings_app_en");
    EXPECT_FALSE(second->WaitForCompletion());
    EXPECT_EQ(second->Bytes(), nullptr);
}

TEST_F(ContentCatalogTest, LoadsEveryTextUnderALabelOrFolder) {
    auto& catalog = InitializedCatalog();
    std::vector<std::string> keys;
    auto group = catalog.LoadAllText("tables", [&](const std::string& key, const std::string& text) {
        keys.push_back(key);
        EXPECT_FALSE(text.empty());
    });
    UpdateUntilDone(group);
    EXPECT_TRUE(group->Succeeded()) << group->Error();
    // The order of the callbacks isn't part of what is tested, so the keys are sorted before the
    // comparison.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"languages", "localizedStrings_app_en"}));

    keys.clear();
    // Here "languages" is no label but the key of a single asset, and the group holds just that
    // one.
    EXPECT_TRUE(catalog
                    .LoadAllText("languages",
                                 [&](const std::string& key, const std::string&) { keys.push_back(key); })
                    ->WaitForCompletion());
    EXPECT_EQ(keys, std::vector<std::string>{"languages"});
    // The beginning of a key isn't enough: this is neither a label nor a whole key, so the group
    // fails. It is also called without a callback.
    EXPECT_FALSE(catalog.LoadAllText("localizedStrings_app", nullptr)->WaitForCompletion());
}

TEST_F(ContentCatalogTest, AMalformedCatalogIsRefusedAndChangesNothing) {
    auto& catalog = InitializedCatalog();
    const auto keys = catalog.Keys();
    server_.SetReply("/broken.json", 200,
                     R"({"format":"marivel-catalog","version":1,"bundles":[],)"
                     R"("entries":[{"key":"x","bundle":"nope","path":"x","type":"text"}]})");
    server_.SetReply("/missing.json", 404, "no");
    // Four ways to fail: a reply that arrives but names a bundle its list doesn't have, an HTTP
    // error, a file that isn't there, and an address whose scheme isn't supported.
    for (const std::string& address : {server_.Url("/broken.json"), server_.Url("/missing.json"),
                                       (root_ / "no-such.json").string(), std::string("ftp://x/c.json")}) {
        auto load = catalog.LoadCatalog(address);
        UpdateUntilDone(load);
        EXPECT_FALSE(load->Succeeded()) << address;
        EXPECT_FALSE(load->Error().empty());
        // The keys are compared after each attempt, so a catalog taken in by halves would show at
        // once.
        EXPECT_EQ(catalog.Keys(), keys);
    }
    EXPECT_TRUE(log_.Contains("refused: key \"x\" names unknown bundle \"nope\""));
}

TEST_F(ContentCatalogTest, LoadsAndQueriesWaitForACatalogInFlight) {
    WriteRemote();
    auto& catalog = InitializedCatalog();
    // No update runs between these four calls, so the last three are asked for before the remote
    // catalog can be known. They have to wait for it instead of failing on an unknown key.
    auto remote = catalog.LoadCatalog(RemoteCatalogUrl());
    auto size = catalog.GetDownloadSize("narration_story1_title");
    auto locations = catalog.LoadLocations("narration_story1_title");
    auto clip = catalog.LoadAudioClip("narration_story1_title");
    EXPECT_TRUE(catalog.IsCatalogLoadInFlight());
    EXPECT_FALSE(size->IsDone());
    UpdateUntilDone(clip);
    EXPECT_TRUE(remote->Succeeded());
    EXPECT_TRUE(clip->Succeeded()) << clip->Error();
    EXPECT_EQ(clip->Bytes()->size(), 500u);
    ASSERT_TRUE(size->Succeeded());
    // The size counts the clip's own bundle and the one it depends on, and was worked out before
    // either was cached. Asked again after the load, the same key gives 0.
    EXPECT_EQ(size->Result(), static_cast<std::int64_t>(BundleBytes("narration.bundle").size() +
                                                        BundleBytes("art.bundle").size()));
    ASSERT_EQ(locations->Result().size(), 1u);
    // The bundle's address is formed from the folder of the catalog's own URL and the bundle's
    // file name.
    EXPECT_EQ(locations->Result()[0].dependencies[0].internalId, server_.Url("/remote/narration.bundle"));
    EXPECT_EQ(locations->Result()[0].dependencies[1].primaryKey, "art.bundle");
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), 0);
    EXPECT_FALSE(catalog.GetDownloadSize("nothing")->Succeeded());
}

TEST_F(ContentCatalogTest, DownloadsDependenciesWithProgressAndHooks) {
    // Four MiB in pieces of at most 256 KiB make at least 16 pieces with a 5 ms pause after each,
    // about 80 ms in all. The loop below looks about every millisecond and so sees values between
    // 0 and 1.
    const size_t big = 4 * 1024 * 1024;
    auto& catalog = WithRemote(big);
    const std::string bytes = BundleBytes("big.bundle");
    // Serve the big bundle in slow chunks so progress can be seen moving.
    server_.SetHandler("/remote/big.bundle", [this, bytes](const httplib::Request&,
                                                           httplib::Response& response) {
        response.set_content_provider(bytes.size(), "application/octet-stream",
                                      [this, bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                          const size_t chunk = std::min<size_t>(length, 256 * 1024);
                                          sink.write(bytes.data() + offset, chunk);
                                          server_.SleepUnlessStopped(std::chrono::milliseconds(5));
                                          return true;
                                      });
    });
    std::vector<std::string> urls;
    // The hook is added after the remote catalog was loaded, so the list holds bundle requests
    // only.
    catalog.AddRequestHook(
        [&](const std::shared_ptr<engine::ContentRequest>& request) { urls.push_back(request->Url()); });
    EXPECT_EQ(catalog.DownloadSize("big_clip"), static_cast<std::int64_t>(bytes.size()));
    auto download = catalog.DownloadDependencies("big_clip");
    std::vector<float> progress;
    // The limit keeps a stuck download from hanging the test: after 10,000 rounds, at least ten
    // seconds, the loop ends and the next check fails.
    for (int i = 0; i < 10000 && !download->IsDone(); ++i) {
        catalog.Update();
        progress.push_back(download->Progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(download->Succeeded()) << download->Error();
    // Progress may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
    EXPECT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(urls, std::vector<std::string>{server_.Url("/remote/big.bundle")});
    EXPECT_EQ(catalog.DownloadSize("big_clip"), 0);
    // The bundle streamed into a scratch file that then moved into place.
    EXPECT_TRUE(std::filesystem::is_empty(CacheFolder() / "tmp"));

    // Nothing left to fetch: the next download ends at once without a request.
    auto again = catalog.DownloadDependencies("big_clip");
    UpdateUntilDone(again);
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_FALSE(catalog.DownloadDependencies("nothing")->WaitForCompletion());

    // Clearing one key, then the whole cache, brings the sizes back.
    ASSERT_TRUE(catalog.DownloadDependencies("narration_story1_title")->WaitForCompletion());
    EXPECT_TRUE(catalog.ClearDependencyCache("big_clip"));
    EXPECT_EQ(catalog.DownloadSize("big_clip"), static_cast<std::int64_t>(bytes.size()));
    // Clearing one key removes the bundles of that key and leaves those of the other in the cache.
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), 0);
    catalog.ClearBundleCache();
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    EXPECT_FALSE(catalog.ClearDependencyCache("nothing"));
}

TEST_F(ContentCatalogTest, ABlockingWaitDrivesTheTransferItselfAndTimesOut) {
    auto& catalog = WithRemote();
    // No update is called in this test after the load starts; the wait itself has to move both
    // transfers and decoding along.
    auto clip = catalog.LoadAudioClip("narration_story1_title");
    EXPECT_TRUE(clip->WaitForCompletion()) << clip->Error();
    EXPECT_EQ(clip->Bytes()->size(), 500u);

    server_.SetHandler("/remote/big.bundle", [this](const httplib::Request&, httplib::Response& response) {
        server_.SleepUnlessStopped(std::chrono::seconds(20));
        response.set_content("late", "text/plain");
    });
    auto slow = catalog.LoadAudioClip("big_clip");
    // The reply is held back for 20 seconds and the limit is 0.2, so the wait must give up and
    // leave the operation failed with a reason.
    EXPECT_FALSE(slow->WaitForCompletion(0.2));
    EXPECT_NE(slow->Error().find("timed out"), std::string::npos);
    server_.Stop();
}

TEST_F(ContentCatalogTest, AbortStopsADownloadAndCachesNothing) {
    auto& catalog = WithRemote();
    server_.SetHandler("/remote/big.bundle", [this](const httplib::Request&, httplib::Response& response) {
        server_.SleepUnlessStopped(std::chrono::seconds(20));
        response.set_content("late", "text/plain");
    });
    std::vector<std::shared_ptr<engine::ContentRequest>> requests;
    catalog.AddRequestHook([&](const auto& request) { requests.push_back(request); });

    auto byOperation = catalog.DownloadDependencies("big_clip");
    // A few updates let the transfer get going, so that the abort meets a request under way.
    for (int i = 0; i < 20; ++i) {
        catalog.Update();
    }
    byOperation->Abort();
    // The operation is done as soon as the abort returns, with no further update. The abort
    // through a request below is seen by its operation only during updates.
    EXPECT_TRUE(byOperation->IsDone());
    EXPECT_FALSE(byOperation->Succeeded());

    // Through the hook's handle, as the app's cancel button does.
    auto byHook = catalog.DownloadDependencies("narration_story1_title");
    ASSERT_FALSE(requests.empty());
    // The list also keeps requests from the download aborted above, so a request may be aborted a
    // second time here.
    for (const auto& request : requests) {
        request->Abort();
    }
    UpdateUntilDone(byHook);
    EXPECT_FALSE(byHook->Succeeded());
    EXPECT_NE(byHook->Error().find("aborted"), std::string::npos);
    EXPECT_GT(*catalog.DownloadSize("big_clip"), 0);
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    // A few more updates give the aborted transfers time to clean up before the scratch folder is
    // looked at.
    for (int i = 0; i < 5; ++i) {
        catalog.Update();
    }
    EXPECT_TRUE(std::filesystem::is_empty(CacheFolder() / "tmp"))
        << "an aborted download leaves no part file";
    server_.Stop();
}

TEST_F(ContentCatalogTest, CorruptedOrTruncatedBundlesAreDiscarded) {
    auto& catalog = WithRemote();
    const std::string good = BundleBytes("art.bundle");
    std::string flipped = good;
    // Flipping one bit keeps the length, so only the digest can reveal this copy. The other two
    // are 7 bytes too short and 5 bytes too long.
    flipped[flipped.size() / 2] ^= 0x01;
    for (const std::string& served : {flipped, good.substr(0, good.size() - 7), good + "extra"}) {
        server_.SetReply("/remote/art.bundle", 200, served, "application/octet-stream");
        auto download = catalog.DownloadDependencies("artdlcstory1");
        UpdateUntilDone(download);
        EXPECT_FALSE(download->Succeeded());
        // The full size is still due, which shows that nothing of the bad reply was kept.
        EXPECT_EQ(catalog.DownloadSize("artdlcstory1"), static_cast<std::int64_t>(good.size()));
        EXPECT_FALSE(catalog.LoadSprite("artdlcstory1")->WaitForCompletion());
    }
    // Only verified files stay in the cache folder.
    for (const auto& item : std::filesystem::recursive_directory_iterator(CacheFolder())) {
        // Stored catalogs lie in the "catalogs" folder and are allowed; a regular file elsewhere
        // in the cache would be a left-over bundle.
        EXPECT_FALSE(item.is_regular_file() && item.path().parent_path().filename() != "catalogs")
            << item.path();
    }
    EXPECT_TRUE(log_.Contains("does not match its SHA-256"));

    // A cached file damaged on disk is detected at load and removed.
    server_.SetReply("/remote/art.bundle", 200, good, "application/octet-stream");
    ASSERT_TRUE(catalog.DownloadDependencies("artdlcstory1")->WaitForCompletion());
    for (const auto& item : std::filesystem::directory_iterator(CacheFolder() / "bundles")) {
        // The damaged copy has the right length, so a look at the file size alone wouldn't find
        // it.
        content_test::WriteText(item.path(), flipped);
    }
    // The server gives good bytes again by now, yet this load fails and doesn't fetch the bundle
    // anew. The size above zero afterwards shows that the damaged file is gone, so a later
    // download can replace it.
    EXPECT_FALSE(catalog.LoadSprite("artdlcstory1")->WaitForCompletion());
    EXPECT_GT(*catalog.DownloadSize("artdlcstory1"), 0);
}

TEST_F(ContentCatalogTest, SymbolicLinksOutOfTheContentFolderAreRefused) {
    const auto installed = WriteInstalled();
    // The outside file has the very bytes the catalog expects, so the refusal can only come from
    // where the link leads.
    content_test::WriteText(root_ / "outside.bundle",
                            content_test::ReadText(InstalledFolder() / "strings.bundle"));
    std::filesystem::remove(InstalledFolder() / "strings.bundle");
    ASSERT_EQ(symlink((root_ / "outside.bundle").c_str(), (InstalledFolder() / "strings.bundle").c_str()), 0);
    auto& catalog = MakeCatalog(installed);
    // The start still succeeds, since the catalog file itself is in order; the link matters when
    // an asset of that bundle is loaded.
    ASSERT_TRUE(catalog.Initialize()->WaitForCompletion());
    auto handle = catalog.LoadText("languages");
    EXPECT_FALSE(handle->WaitForCompletion());
    EXPECT_NE(handle->Error().find("not on the device"), std::string::npos);
}

TEST_F(ContentCatalogTest, RemoteCatalogsFallBackToTheirStoredCopyAndCanBeCleared) {
    auto& catalog = WithRemote();
    EXPECT_TRUE(catalog.HasKey("big_clip"));
    // This drops the remote catalog from look-ups but keeps the installed one, as "Card" shows,
    // and leaves the copy stored on disk.
    catalog.ClearCatalogs();
    EXPECT_FALSE(catalog.HasKey("big_clip"));
    EXPECT_TRUE(catalog.HasKey("Card"));

    server_.SetReply("/remote/catalog.json", 503, "down");
    // The server answers 503, so this can succeed only through the copy stored by the first load.
    EXPECT_TRUE(catalog.LoadCatalog(RemoteCatalogUrl())->WaitForCompletion());
    EXPECT_TRUE(catalog.HasKey("big_clip"));
    EXPECT_TRUE(log_.Contains("using its stored copy"));

    catalog.ClearCatalogs();
    // With the stored copy gone too, and the server still answering 503, there is nothing left to
    // fall back on.
    catalog.ClearCatalogCacheFolder();
    EXPECT_FALSE(catalog.LoadCatalog(RemoteCatalogUrl())->WaitForCompletion());
    EXPECT_FALSE(catalog.HasKey("big_clip"));
}

TEST_F(ContentCatalogTest, FileCatalogsDownloadIntoTheCacheToo) {
    WriteRemote();
    auto& catalog = InitializedCatalog();
    ASSERT_TRUE(
        catalog.LoadCatalog("file://" + (RemoteFolder() / "catalog.json").string())->WaitForCompletion());
    // The bundles lie on the same disk but count as not yet downloaded until they are copied into
    // the cache, so the size starts above zero.
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    auto clip = catalog.LoadAudioClip("narration_story1_title");
    ASSERT_TRUE(clip->WaitForCompletion()) << clip->Error();
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), 0);
    // The folder is served over HTTP as well, so a zero count proves that the files were read
    // directly.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(ContentCatalogTest, BundleSizesThatOverflowAreRefused) {
    WriteRemote();
    // A hostile catalog: two bundles of one key, each listed at the largest 64-bit size.
    auto document = engine::json::Parse(content_test::ReadText(RemoteFolder() / "catalog.json"));
    ASSERT_TRUE(document);
    for (auto& bundle : (*document)["bundles"]) {
        // Each size fits by itself, but the clip needs two bundles: twice 2^63 - 1 is 2^64 - 2,
        // more than a signed 64-bit number can hold.
        bundle["size"] = std::numeric_limits<std::int64_t>::max();
    }
    content_test::WriteText(RemoteFolder() / "catalog.json", engine::json::Dump(*document));
    // The folder was first served with the sizes it had before the rewrite, so it is served again.
    ServeRemoteFolder();
    auto& catalog = InitializedCatalog();
    // The catalog as such is accepted. The sum is refused only when a key's size is asked for or
    // its download starts, and before any bundle is requested.
    ASSERT_TRUE(catalog.LoadCatalog(RemoteCatalogUrl())->WaitForCompletion());
    EXPECT_EQ(catalog.DownloadSize("narration_story1_title"), std::nullopt);
    auto download = catalog.DownloadDependencies("narration_story1_title");
    UpdateUntilDone(download);
    EXPECT_FALSE(download->Succeeded());
    EXPECT_EQ(server_.RequestCount(), 1u) << "only the catalog was fetched";
}

TEST_F(ContentCatalogTest, AStartRemovesPartialDownloadsOfAnEarlierRun) {
    std::filesystem::create_directories(CacheFolder() / "tmp");
    // The left-over has to be in place before the catalog is made, as it stands for the state an
    // interrupted run leaves.
    content_test::WriteText(CacheFolder() / "tmp" / "5eed.part", "half a bundle");
    InitializedCatalog();
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / "tmp" / "5eed.part"));
}

// A bundle of a local catalog is read only when its real path lies inside the catalog's folder.
TEST_F(ContentCatalogTest, ALocalCatalogReadsNoBundleThroughALinkOutOfItsFolder) {
    namespace fs = std::filesystem;
    // The name also picks the branch below by comparing its text, so a name changed in the list
    // must be changed there too. A name that matches neither test falls into the last branch.
    struct Case {
        const char* name;
        bool allowed;
    };
    for (const Case& test : {Case{"bundle linked outside", false}, Case{"bundle linked inside", true},
                             Case{"folder reached by a link", true}}) {
        fs::remove_all(RemoteFolder());
        // The cache must be emptied between cases: an art bundle kept from one case would let the
        // next one succeed without reading through the link.
        fs::remove_all(CacheFolder());
        fs::remove_all(root_ / "elsewhere");
        WriteRemote();
        fs::path catalogPath = RemoteFolder() / "catalog.json";
        const fs::path bundle = RemoteFolder() / "art.bundle";
        if (std::string(test.name) == "bundle linked outside") {
            fs::create_directories(root_ / "elsewhere");
            fs::rename(bundle, root_ / "elsewhere" / "art.bundle");
            fs::create_symlink(root_ / "elsewhere" / "art.bundle", bundle);
        } else if (std::string(test.name) == "bundle linked inside") {
            // The link's target is in a subfolder of the catalog's folder, so its real path stays
            // inside and the bundle may be read.
            fs::create_directories(RemoteFolder() / "store");
            fs::rename(bundle, RemoteFolder() / "store" / "art.bundle");
            fs::create_symlink(RemoteFolder() / "store" / "art.bundle", bundle);
        } else {
            fs::create_directories(root_ / "elsewhere");
            // Here the whole folder is reached through a link. Catalog and bundle resolve to the
            // same real folder, so comparing the path as written with a resolved one would wrongly
            // refuse it.
            fs::create_directory_symlink(RemoteFolder(), root_ / "elsewhere" / "link");
            catalogPath = root_ / "elsewhere" / "link" / "catalog.json";
        }
        auto& catalog = InitializedCatalog();
        ASSERT_TRUE(catalog.LoadCatalog("file://" + catalogPath.string())->WaitForCompletion()) << test.name;
        // The catalog loads in all three cases; the rule shows only when the bundle is read.
        auto download = catalog.DownloadDependencies("artdlcstory1");
        UpdateUntilDone(download);
        EXPECT_EQ(download->Succeeded(), test.allowed) << test.name << ": " << download->Error();
    }
}

TEST_F(ContentCatalogTest, TheInstalledCatalogReadsNoBundleThroughALinkOutOfItsFolder) {
    namespace fs = std::filesystem;
    const fs::path catalogPath = WriteInstalled();
    fs::create_directories(root_ / "elsewhere");
    fs::rename(InstalledFolder() / "strings.bundle", root_ / "elsewhere" / "strings.bundle");
    fs::create_symlink(root_ / "elsewhere" / "strings.bundle", InstalledFolder() / "strings.bundle");
    auto& catalog = MakeCatalog(catalogPath);
    // The outcome of the start isn't checked here, as only the load of the linked bundle's text
    // matters.
    catalog.Initialize()->WaitForCompletion();
    auto text = catalog.LoadText("languages");
    UpdateUntilDone(text);
    EXPECT_FALSE(text->Succeeded());
}

} // namespace
