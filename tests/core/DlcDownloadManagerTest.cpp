/*
 * Exercises story downloads from the catalog to the record of which languages are on the device. A
 * local HTTP server delivers the bundles, the content catalog fetches and caches them, and the
 * manager reports progress, sends attribution events and writes TitleAudioDlc.json. That file
 * outranks memory: when its text changes, the next question is answered from the new text. Catalog
 * work advances only with frames, because its Update hangs on an engine phase hook, so tests wait
 * by running frames until a condition holds. The later fixture repeats this through the app's real
 * start-up.
 */
#include "core/downloads/DlcDownloadManager.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/config/PlatformManager.h"
#include "core/platform/AttributionFacade.h"
#include "core/platform/PlatformServices.h"
#include "core/registry/NotBuilt.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/core/FakeUserServices.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace marivel;
using engine::GameObject;

namespace {

// File names as the catalog builder derives them: the bundle name given in SetUp plus ".bundle".
// They are also the last part of the server paths.
const std::string kNarrationBundle = "narration_story1_en.bundle";
const std::string kArtBundle = "artdlcstory1.bundle";

// A remote catalog served from 127.0.0.1 with story 1's string table, its
// English title narration and its art bundle, and a download manager of the
// app's catalog system (not yet initialised: tests or the start-up do that).
class DlcDownloadManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        LocalizationManager::ResetForTests();
        Platform::PlatformManager::Reset();
        // Preferences hold the last app version, which decides whether an existing record is kept,
        // so a leftover value would change the outcome of a test.
        PlayerPrefs::Reset();
        NotBuilt::Clear();
        userData = testing_support::FakeUserData::Install();
        attribution = std::make_shared<testing_support::FakeAttributionSdk>();
        PlatformServices::UseAttribution(attribution);

        content_test::CatalogBuilder builder;
        // The table maps the general sound path to the English one, which ties story 1's title
        // narration to its language.
        builder.Bundle("strings").Asset("localizedStrings_story1_en", "story1_en.json",
                                        engine::AssetType::Text,
                                        R"({"strings": {"title": "The Little Boat"},
                       "audio": {"sounds/narration_story1_title.mp3": "sounds/en/narration_story1_title.mp3"}})");
        // 256 KiB of filler, large enough to be sent in two clearly separate halves when a test
        // gates it.
        builder.Bundle("narration_story1_en")
            .Asset("narration_story1_title", "narration_story1_title.wav", engine::AssetType::AudioClip,
                   std::string(256 * 1024, 'n'), {"story1_en"});
        builder.Bundle("artdlcstory1")
            .Asset("artdlcstory1", "artdlcstory1.json", engine::AssetType::Data, R"({"story": 1})")
            .Asset("Story1_page1_content", "page1.png", engine::AssetType::Sprite,
                   std::string(64 * 1024, 'p'));
        const auto remote = DataDir() / "remote";
        builder.Write(remote);
        // Each written file becomes a fixed reply under the same name. A test can later replace
        // the reply for a single bundle, and the copies on disk stay available to
        // GateNarrationBundle.
        for (const auto& item : std::filesystem::directory_iterator(remote)) {
            server.SetReply("/remote/" + item.path().filename().string(), 200,
                            content_test::ReadText(item.path()), "application/octet-stream");
        }
        engine::ContentCatalogSettings settings;
        // The cache lives in the test's data folder, so bundles fetched by one test do not look
        // downloaded in another.
        settings.cacheFolder = DataDir() / "cache";
        settings.blockingTimeoutSeconds = 10;
        engine::ContentCatalog::Instance().Configure(settings);
        // Downloads move forward only when this runs, once per frame. The returned id is kept
        // because TearDown needs it to remove the hook.
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
    }
    void TearDown() override {
        // Stopped first, because a gated reply may still be waiting on its server thread and uses
        // this fixture. Stopping makes SleepUnlessStopped return false, which ends that wait.
        server.Stop();
        engine::Engine::RemovePhaseHook(hook_);
        GameManager::ResetForTests();
        LocalizationManager::ResetForTests();
        Platform::PlatformManager::Reset();
        PlatformServices::Reset();
        EngineFixture::TearDown();
    }

    std::string CatalogUrl() const { return server.Url("/remote/catalog.json"); }
    void LoadRemoteCatalog() {
        auto load = engine::ContentCatalog::Instance().LoadCatalog(CatalogUrl());
        // Blocks without running frames, for at most the timeout set above. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(load->WaitForCompletion()) << load->Error();
    }
    // A manager of its own, initialised as its start-up step does it, beside an attribution facade.
    DlcDownloadManager& MakeManager() {
        GameObject::Create("Attribution")->AddComponent<AttributionFacade>();
        auto* manager = GameObject::Create("Downloads")->AddComponent<DlcDownloadManager>();
        // Stands in for the start-up run, which is why no run is passed. The frame after it lets
        // the initialisation finish before it is checked.
        manager->ExecuteInit(nullptr);
        RunFrames(1);
        EXPECT_TRUE(manager->IsInitialized());
        return *manager;
    }
    // Frames (with a little real time for the server) until `done` holds; bounded.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        // At most 4000 frames with a pause of at least 1 ms each, so a condition that never holds
        // fails after some seconds instead of hanging.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks the condition once more after the loop, so it has to stay true once reached, and
        // one that records samples adds an extra one here.
        ASSERT_TRUE(done());
    }
    // Reads the file itself, so tests can compare what is on disk with what the manager answers.
    std::string WorkingCopyText() const { return content_test::ReadText(DataDir() / "TitleAudioDlc.json"); }
    // Counts the recorded events that contain the fragment. A complete call text pins down story
    // and language, while a bare "name(" catches the event for any story.
    int Sent(const std::string& fragment) const {
        int n = 0;
        for (const auto& call : attribution->calls) {
            n += call.find(fragment) != std::string::npos;
        }
        return n;
    }
    // Counts requests that reached the server, including those answered with an error. A bundle
    // taken from the cache adds nothing.
    std::size_t BundleRequests(const std::string& bundle) const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) {
            n += r.path == "/remote/" + bundle;
        }
        return n;
    }
    // Serves the narration bundle in two halves; the second waits for `gate`.
    void GateNarrationBundle() {
        const std::string bytes = content_test::ReadText(DataDir() / "remote" / kNarrationBundle);
        // Takes the place of the fixed reply from SetUp for this one path.
        server.SetHandler("/remote/" + kNarrationBundle, [this, bytes](const httplib::Request&,
                                                                       httplib::Response& response) {
            response.set_content_provider(
                bytes.size(), "application/octet-stream",
                [this, bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                    const size_t half = bytes.size() / 2;
                    if (offset >= half) {
                        // Runs on a server thread, so waiting here does not hold up the frames.
                        // The wait ends when the test opens the gate or when the server is
                        // stopped.
                        while (!gate && server.SleepUnlessStopped(std::chrono::milliseconds(2))) {
                        }
                    }
                    // A chunk that starts in the first half is cut off at the middle. For 1000
                    // bytes, offset 0 sends at most 500, and the next call starts at 500 and meets
                    // the gate.
                    const size_t chunk = std::min(length, offset < half ? half - offset : length);
                    sink.write(bytes.data() + offset, chunk);
                    return true;
                });
        });
    }

    testing_support::FakeHttpServer server;
    std::shared_ptr<testing_support::FakeAttributionSdk> attribution;
    std::shared_ptr<testing_support::FakeUserData> userData;
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> gate{false};

private:
    int hook_ = 0;
};

TEST_F(DlcDownloadManagerTest, TheRecordStartsFromTheDefaultsWhenTheAppVersionChanges) {
    struct Case {
        const char* storedVersion; // null: no preference yet
        bool keepsRecord;
    };
    // Only an equal version keeps the record. An older one and a missing one both lead to the 41
    // default records, where nothing is downloaded.
    for (const Case c : {Case{"1.0.0", true}, Case{"0.9.0", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.storedVersion ? c.storedVersion : "no stored version");
        DlcDownloadManager::appVersionOverride = "1.0.0";
        if (c.storedVersion) {
            PlayerPrefs::Get().SetString("lastVersion", c.storedVersion);
            PlayerPrefs::Get().Save();
        } else {
            PlayerPrefs::Get().DeleteKey("lastVersion");
        }
        // A record that differs visibly from the defaults: a single story, with language 11, which
        // is _en, marked as present.
        content_test::WriteText(DataDir() / "TitleAudioDlc.json",
                                R"([{"StoryNumber":1,"BaseAudioName":"","LanguagesPresent":[11],)"
                                R"("LocalizedAudioKeys":{},"AnyAudioPresent":true}])");
        auto* manager = GameObject::Create("Downloads")->AddComponent<DlcDownloadManager>();
        manager->InitializeWorkingCopy();
        EXPECT_EQ(manager->IsDownloaded(Languages::_en, 1), c.keepsRecord);
        EXPECT_EQ(manager->storyTitleAudioObjects().size(), c.keepsRecord ? 1u : 41u);
        EXPECT_EQ(PlayerPrefs::Get().GetString("lastVersion"), "1.0.0");
        // Throws away the values in memory, so the next read has to come from what was saved.
        PlayerPrefs::Reset(); // the new version was saved, not only held in memory
        EXPECT_EQ(PlayerPrefs::Get().GetString("lastVersion"), "1.0.0");
        if (!c.keepsRecord) {
            auto file = nlohmann::json::parse(WorkingCopyText());
            ASSERT_EQ(file.size(), 41u);
            // Index 40 is story 41, whose audio key does not follow the narration_storyN_title
            // pattern.
            EXPECT_EQ(file[40]["LocalizedAudioKeys"]["_en"], "narration_gospel_story_title");
        }
        // Destroyed at once and not at a frame, so the next case starts without the old manager.
        engine::DestroyImmediate(manager->gameObject());
        DlcDownloadManager::ResetForTests();
    }
}

TEST_F(DlcDownloadManagerTest, SetDownloadedIsWrittenAndTheFileOnDiskIsAuthoritative) {
    auto& manager = MakeManager();
    EXPECT_FALSE(manager.IsAnyDownloaded(3));
    manager.SetDownloaded(Languages::_ar, 3);
    manager.SetDownloaded(Languages::_ar, 3); // already listed: nothing added, still saved and reported
    EXPECT_TRUE(manager.IsAnyDownloaded(3));
    EXPECT_TRUE(manager.IsDownloaded(Languages::_ar, 3));
    EXPECT_FALSE(manager.IsDownloaded(Languages::_en, 3));
    EXPECT_FALSE(manager.IsDownloaded(Languages::_ar, 99)) << "no record: not downloaded";
    // Reported twice although the language is listed once: the repeated call skips the list but
    // not the event, nor the user data update checked next.
    EXPECT_EQ(Sent("story_download_success(story_id=3, language=_ar, af_revenue=0.15)"), 2);
    EXPECT_EQ(userData->storyUpdates, (std::vector<std::string>{"story3", "story3"}));

    // The ordered JSON type keeps members as they stand in the file, which makes their order
    // testable. The plain type would sort them by name.
    auto file = nlohmann::ordered_json::parse(WorkingCopyText());
    // Records are in story order, so story N sits at index N - 1.
    const auto& story3 = file[2];
    std::vector<std::string> members;
    for (const auto& item : story3.items()) {
        members.push_back(item.key());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"StoryNumber", "BaseAudioName", "LanguagesPresent",
                                                 "LocalizedAudioKeys", "AnyAudioPresent"}));
    EXPECT_EQ(story3["LanguagesPresent"], nlohmann::ordered_json::array({2}));
    EXPECT_EQ(story3["AnyAudioPresent"], true);

    // Another writer changes the file: the next question reads it again.
    file[2]["LanguagesPresent"] = nlohmann::ordered_json::array();
    content_test::WriteText(DataDir() / "TitleAudioDlc.json", file.dump());
    EXPECT_FALSE(manager.IsAnyDownloaded(3));

    // Removing the current language leaves the others.
    manager.SetDownloaded(Languages::_en, 3);
    manager.SetDownloaded(Languages::_hi, 3);
    // The current language is English here, so _hi has to remain. The earlier _ar is already gone,
    // as the file written above had an empty list and was read again.
    manager.ClearCurrentLanguageForStory(3);
    EXPECT_FALSE(manager.IsDownloaded(Languages::_en, 3));
    EXPECT_TRUE(manager.IsAnyDownloaded(3));

    manager.SetDownloaded(Languages::_en, 5);
    testing_support::LogCapture log;
    manager.ClearFlags();
    EXPECT_TRUE(log.Contains("working copy : " + DlcDownloadManager::Workingcopy() + " deleted."));
    // The order of these two questions matters. With the file gone, IsDownloaded still answers
    // from memory, whereas IsAnyDownloaded makes the file again and takes over its defaults.
    EXPECT_TRUE(manager.IsDownloaded(Languages::_en, 5)) << "memory is untouched";
    EXPECT_FALSE(manager.IsAnyDownloaded(5)) << "the file is made again from the defaults";
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "TitleAudioDlc.json"));
    std::filesystem::remove(DataDir() / "TitleAudioDlc.json");
    // With no file to delete, the call reports that and carries on.
    manager.ClearFlags();
    EXPECT_TRUE(log.Contains("working copy : " + DlcDownloadManager::Workingcopy() + " not found"));
}

// Saves made while a frame runs are written once, at its end; until then every question sees
// them, and a deletion in the same frame drops them, so the file does not come back.
TEST_F(DlcDownloadManagerTest, SavesInAFrameAreWrittenAtItsEndAndADeletionDropsThem) {
    auto& manager = MakeManager();
    const auto file = DataDir() / "TitleAudioDlc.json";
    InOneFrame([&] {
        manager.SetDownloaded(Languages::_en, 4);
        manager.SetDownloaded(Languages::_ar, 6);
        EXPECT_TRUE(manager.IsAnyDownloaded(4));
        EXPECT_TRUE(manager.IsAnyDownloaded(6));
        // Index 3 is story 4. The manager already answers yes for it, while the file still has the
        // empty list.
        EXPECT_EQ(nlohmann::ordered_json::parse(WorkingCopyText())[3]["LanguagesPresent"],
                  nlohmann::ordered_json::array())
            << "the file still holds the frame's first state";
    });
    auto saved = nlohmann::ordered_json::parse(WorkingCopyText());
    // Both saves of the frame arrive in the one write: 11 is _en for story 4 and 2 is _ar for
    // story 6.
    EXPECT_EQ(saved[3]["LanguagesPresent"], nlohmann::ordered_json::array({11}));
    EXPECT_EQ(saved[5]["LanguagesPresent"], nlohmann::ordered_json::array({2}));

    InOneFrame([&] {
        manager.SetDownloaded(Languages::_en, 7);
        // Besides deleting the file left by the first frame, this has to cancel the save still
        // waiting from the line above, or the end of the frame would bring the file back.
        manager.ClearFlags();
    });
    EXPECT_FALSE(std::filesystem::exists(file)) << "the cancelled save is not written";
}

// The record is read before every question; a text read before gives what it gave then, and
// a text that changed back and forth gives each version's answer.
// A saved record is taken as read back without a parse, so the written text must read back as
// the same records: every language, keys and an empty list.
TEST(DlcRecordText, TheWrittenRecordReadsBackAsTheSameRecords) {
    std::vector<StoryTitleAudioObject> records;
    // Walks the enum by number from 0 to _zu, so it covers a language only if its value lies in
    // that range.
    for (int language = 0; language <= static_cast<int>(Languages::_zu); ++language) {
        StoryTitleAudioObject record;
        record.StoryNumber = language + 1;
        record.BaseAudioName = "narration_story" + std::to_string(language + 1) + "_title";
        // For _en itself this gives the same language twice, which also has to come back
        // unchanged: reading must neither sort nor merge the list.
        record.LanguagesPresent = {static_cast<Languages>(language), Languages::_en};
        record.LocalizedAudioKeys = {{"_en", record.BaseAudioName}, {"_ar", record.BaseAudioName + "_ar"}};
        records.push_back(record);
    }
    // A default record covers the empty text, the empty list and the empty key map.
    records.push_back({});
    auto read = engine::json::FromString<std::vector<StoryTitleAudioObject>>(engine::json::ToString(records));
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_TRUE(read.value);
    ASSERT_EQ(read.value->size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& back = (*read.value)[i];
        EXPECT_EQ(back.StoryNumber, records[i].StoryNumber);
        EXPECT_EQ(back.BaseAudioName, records[i].BaseAudioName);
        EXPECT_EQ(back.LanguagesPresent, records[i].LanguagesPresent) << i;
        EXPECT_EQ(back.LocalizedAudioKeys, records[i].LocalizedAudioKeys);
    }
}

TEST_F(DlcDownloadManagerTest, EachQuestionAnswersFromTheTextOnDiskNow) {
    auto& manager = MakeManager();
    EXPECT_FALSE(manager.IsAnyDownloaded(3));
    const std::string without = WorkingCopyText();
    auto file = nlohmann::ordered_json::parse(without);
    file[2]["LanguagesPresent"] = nlohmann::ordered_json::array({2});
    const std::string with = file.dump();
    // In the second round both texts have been seen before. An answer remembered for a text must
    // therefore be tied to that text and not to the latest read.
    for (int round = 0; round < 2; ++round) {
        content_test::WriteText(DataDir() / "TitleAudioDlc.json", with);
        EXPECT_TRUE(manager.IsAnyDownloaded(3)) << round;
        EXPECT_TRUE(manager.IsDownloaded(Languages::_ar, 3)) << round;
        content_test::WriteText(DataDir() / "TitleAudioDlc.json", without);
        EXPECT_FALSE(manager.IsAnyDownloaded(3)) << round;
        EXPECT_FALSE(manager.IsDownloaded(Languages::_ar, 3)) << round;
    }
    // A change saved here and then undone by another writer: the text is the one read before,
    // and the answer is that text's again, not the change still in memory.
    manager.SetDownloaded(Languages::_ar, 3);
    EXPECT_TRUE(manager.IsDownloaded(Languages::_ar, 3));
    content_test::WriteText(DataDir() / "TitleAudioDlc.json", without);
    EXPECT_FALSE(manager.IsAnyDownloaded(3));
    EXPECT_FALSE(manager.IsDownloaded(Languages::_ar, 3));
}

TEST_F(DlcDownloadManagerTest, AnUnreadableRecordIsKeptAsideAndTheRecordStartsAgain) {
    auto& manager = MakeManager();
    // Story 2 is marked first, so the "no" below shows that the record really began again from the
    // defaults.
    manager.SetDownloaded(Languages::_en, 2);
    // The first text is cut off and does not parse. The second is valid JSON but an object where a
    // list is expected. Both have to be treated as unreadable.
    const std::vector<std::string> broken = {"{\"StoryNumber\": 1", R"({"not": "a list"})"};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(broken[i]);
        content_test::WriteText(DataDir() / "TitleAudioDlc.json", broken[i]);
        testing_support::LogCapture log;
        EXPECT_FALSE(manager.IsAnyDownloaded(2));
        EXPECT_TRUE(log.Contains("could not be read"));
        // The first name is taken by the time the second broken text arrives, so that copy gets a
        // number instead of overwriting the earlier one.
        const auto aside =
            DataDir() / (i == 0 ? "TitleAudioDlc.json.corrupt" : "TitleAudioDlc.json.corrupt-1");
        EXPECT_EQ(content_test::ReadText(aside), broken[i]) << "every broken copy is kept";
        EXPECT_EQ(nlohmann::json::parse(WorkingCopyText()).size(), 41u);
    }
}

TEST_F(DlcDownloadManagerTest, DownloadFillsTheBarInTwoHalvesAndRecordsTheLanguage) {
    LoadRemoteCatalog();
    auto& manager = MakeManager();
    GateNarrationBundle();
    auto* panel = GameObject::Create("Panel");
    // The panel starts hidden, so that the check after the call can show the download reveals the
    // parent of its bar.
    panel->SetActive(false);
    auto* bar = GameObject::Create("Bar", panel)->AddComponent<engine::Image>();
    auto* cancel = GameObject::Create("Cancel")->AddComponent<engine::Button>();
    // A listener that is already there, so that a count of 1 afterwards means replaced; an added
    // one would give 2.
    cancel->onClick.AddListener([] {});
    std::vector<float> fills;
    std::optional<bool> completed;
    testing_support::LogCapture log;
    manager.DoDownloadForID(
        1, engine::Ref<engine::Image>(bar), [&](bool ok) { completed = ok; },
        engine::Ref<engine::Button>(cancel));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(cancel->onClick.ListenerCount(), 1u) << "the old listener is replaced by the cancel";
    EXPECT_TRUE(log.Contains("Pre-downloading Art Assets for artdlcstory1"));
    // More than half full means the art is complete and the narration has begun. The gate then
    // holds the narration at its middle, which keeps the state steady enough to measure.
    RunUntil([&] {
        fills.push_back(bar->fillAmount);
        return bar->fillAmount > 0.5f;
    });
    const float midway = bar->fillAmount; // art done, narration half-way: 0.5 + 0.5 x about 0.5
    EXPECT_GT(midway, 0.6f);
    EXPECT_LT(midway, 0.9f);
    EXPECT_EQ(BundleRequests(kArtBundle), 1u);
    EXPECT_FALSE(completed.has_value());
    gate = true;
    RunUntil([&] {
        fills.push_back(bar->fillAmount);
        return completed.has_value();
    });
    EXPECT_TRUE(*completed);
    // The bar must not fall back, not even where the art ends and the narration takes over with a
    // progress of its own.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(manager.IsDownloaded(Languages::_en, 1));
    EXPECT_EQ(manager.nameToUrlEnd().at("narration_story1_title"), kNarrationBundle);
    EXPECT_EQ(DlcDownloadManager::WebRequests().count(server.Url("/remote/" + kNarrationBundle)), 1u);
    EXPECT_EQ(Sent("story_download_start(story_id=1, language=_en)"), 1);
    EXPECT_EQ(Sent("story_download_success(story_id=1, language=_en, af_revenue=0.15)"), 1);
    // Zero bytes left to fetch means the bundle is in the cache.
    EXPECT_EQ(engine::ContentCatalog::Instance().DownloadSize("narration_story1_title"), 0);

    // The next request lets the finished ones go.
    auto other = engine::ContentCatalog::Instance().LoadCatalog(CatalogUrl());
    EXPECT_EQ(DlcDownloadManager::WebRequests().size(), 1u);
    EXPECT_EQ(DlcDownloadManager::WebRequests().count(CatalogUrl()), 1u);
    // Waits for the request, so that none is still running when the fixture is taken down.
    other->WaitForCompletion();
}

TEST_F(DlcDownloadManagerTest, CancelledFailedOrUnknownDownloadsEndWithoutARecord) {
    LoadRemoteCatalog();
    auto& manager = MakeManager();
    GateNarrationBundle();
    auto* cancel = GameObject::Create("Cancel")->AddComponent<engine::Button>();
    std::optional<bool> completed;
    testing_support::LogCapture log;
    // The empty bar reference is allowed: a download can run without showing progress.
    manager.DownloadStory(
        1, "narration_story1_title", {}, [&](bool ok) { completed = ok; },
        engine::Ref<engine::Button>(cancel));
    // The request must have reached the server and be listed as running, or the cancel would have
    // nothing to abort. As the gate stays shut in this test, the download cannot finish by itself.
    RunUntil(
        [&] { return BundleRequests(kNarrationBundle) > 0 && !DlcDownloadManager::WebRequests().empty(); });
    RunFrames(2);
    cancel->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Aborted Download of narration_story1_title"));
    RunUntil([&] { return completed.has_value(); });
    EXPECT_FALSE(*completed);
    EXPECT_FALSE(manager.IsAnyDownloaded(1));
    EXPECT_EQ(Sent("story_download_success("), 0);
    // Nothing of that name is running any more, so a late cancel ends in a log line.
    manager.CancelDownload2("narration_story1_title");
    EXPECT_TRUE(log.Contains("matches no bundle"));

    // A bundle the server does not have.
    server.SetReply("/remote/" + kNarrationBundle, 404, "gone");
    completed.reset();
    manager.DownloadStory(1, "narration_story1_title", {}, [&](bool ok) { completed = ok; }, {});
    RunUntil([&] { return completed.has_value(); });
    EXPECT_FALSE(*completed);
    EXPECT_FALSE(manager.IsAnyDownloaded(1));

    // A key no catalog lists (story 41's under its catalogue name): the caller still hears the end.
    completed.reset();
    manager.DownloadStory(41, "narration_story41_title", {}, [&](bool ok) { completed = ok; }, {});
    // No frame is run before this check: for an unknown key the callback comes during the call
    // itself. The log names the record's key for story 41, not the one passed in.
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
    EXPECT_TRUE(log.Contains("narration_gospel_story_title of story 41 is in no loaded catalog"));
}

TEST_F(DlcDownloadManagerTest, DeletionClearsTheBundlesAndEveryLanguage) {
    LoadRemoteCatalog();
    auto& manager = MakeManager();
    std::optional<bool> completed;
    manager.DoDownloadForID(1, {}, [&](bool ok) { completed = ok; }, {});
    RunUntil([&] { return completed.has_value(); });
    ASSERT_TRUE(*completed);
    // Marks a second language without any bundle behind it, to show that the deletion empties the
    // whole list and not just the current language.
    manager.SetDownloaded(Languages::_ar, 1);
    auto& catalog = engine::ContentCatalog::Instance();
    ASSERT_EQ(catalog.DownloadSize("narration_story1_title"), 0);

    manager.DeleteLocal(1);
    EXPECT_EQ(Sent("story_delete(story_id=1, language=_en)"), 1);
    // The event goes out during the call, but the record is cleared only after later frames, so
    // the flags cannot be checked straight away.
    RunUntil([&] { return !manager.IsAnyDownloaded(1); });
    EXPECT_FALSE(manager.IsDownloaded(Languages::_ar, 1));
    // A size above zero means the bundle has left the cache and would have to be fetched again.
    EXPECT_GT(*catalog.DownloadSize("narration_story1_title"), 0);
    EXPECT_GT(*catalog.DownloadSize("artdlcstory1"), 0);
    EXPECT_EQ(nlohmann::json::parse(WorkingCopyText())[0]["LanguagesPresent"].size(), 0u);
}

// The real start-up: the first scene's app manager creates the global-assets
// object, whose download manager joins the run; at its end story 1 is fetched.
class Story1AtStartup : public DlcDownloadManagerTest {
protected:
    void SetUp() override {
        DlcDownloadManagerTest::SetUp();
        // Set before the scene is loaded, so that start-up takes its catalog from the test server.
        // Unlike the tests above, these do not load the catalog themselves.
        Platform::PlatformManager::SetBundledCatalogPath(CatalogUrl());
        engine::SceneManager::Register(
            "First", [](engine::Scene&) { GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    }
    void StartUp() {
        engine::SceneManager::LoadScene("First");
        // Start-up counts as finished before story 1 has arrived, since its download continues in
        // later frames. Each test has to wait for the outcome itself.
        RunUntil([] { return GameManager::startupRan; });
    }
};

TEST_F(Story1AtStartup, AFreshDeviceDownloadsStory1InTheCurrentLanguage) {
    StartUp();
    auto* manager = DlcDownloadManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager was not made by the test; it sits on the global-assets object that start-up
    // created.
    EXPECT_EQ(manager->gameObject(), GlobalAssets::Get());
    EXPECT_TRUE(manager->IsInitialized());
    RunUntil([&] { return manager->IsDownloaded(Languages::_en, 1); });
    EXPECT_EQ(engine::ContentCatalog::Instance().DownloadSize("narration_story1_title"), 0);
    EXPECT_EQ(Sent("story_download_success(story_id=1, language=_en, af_revenue=0.15)"), 1);
}

TEST_F(Story1AtStartup, AFailedDownloadIsNotRecordedAndAPresentStoryIsNotFetched) {
    // In place before start-up, because the automatic download begins without any further call.
    server.SetReply("/remote/" + kNarrationBundle, 503, "busy");
    testing_support::LogCapture log;
    StartUp();
    // The automatic download gives the test no callback, so its log line is the sign that it has
    // ended.
    RunUntil([&] { return log.Contains("The automatic download of story 1"); });
    EXPECT_FALSE(DlcDownloadManager::Instance()->IsAnyDownloaded(1));
    EXPECT_EQ(Sent("story_download_success("), 0);

    // Next start: story 1 is on the device in some language, so nothing is fetched.
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_ar, 1);
    // Includes the failed attempt above, so the later comparison is with this number and not with
    // zero.
    const std::size_t before = BundleRequests(kNarrationBundle);
    // Imitates a restart of the app: engine, game and catalog begin anew, while the data folder
    // with the record and the cache stays. The phase hook and the scene are then set up again for
    // the new run.
    engine::Engine::Reset();
    GameManager::ResetForTests();
    engine::ContentCatalog::Instance().Reset({{}, DataDir() / "cache"});
    int hook = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                            [] { engine::ContentCatalog::Instance().Update(); });
    engine::SceneManager::Register(
        "First", [](engine::Scene&) { GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    StartUp();
    // Leaves an unwanted download enough frames to begin before the requests are counted.
    RunFrames(30);
    EXPECT_EQ(BundleRequests(kNarrationBundle), before);
    // Arabic was recorded in the previous run and the current language is English, so any language
    // on the device is enough to skip the fetch.
    EXPECT_TRUE(DlcDownloadManager::Instance()->IsDownloaded(Languages::_ar, 1));
    engine::Engine::RemovePhaseHook(hook);
}

} // namespace
