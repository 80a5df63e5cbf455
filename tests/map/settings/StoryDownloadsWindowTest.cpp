/*
 * Tests the window that offers all 41 stories for download: its tiles, its grid, what a tile press
 * does and what closing changes on the map. A press on a story recorded in any language closes the
 * window and then opens the story's panel. On any other story it starts a download, which ends in
 * a record, one success event and one story update, or leaves the tile unchanged if it fails or
 * there is no network. A fake attribution service collects the events and a wrapper around the
 * user data service collects the updates. Start puts that wrapper in place, so it has to run
 * before any download whose updates a test counts.
 */
#include "core/GameManager.h"
#include "core/assets/AssetManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/platform/PlatformServices.h"
#include "core/services/IUserDataService.h"
#include "core/windows/NoticeWindow.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "map/StoryPanelManager.h"
#include "map/settings/StoryDownloadButton.h"
#include "map/settings/StoryDownloadManagerWindow.h"
#include "map/settings/StoryTileIcon.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/map/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

// Counts the story updates and passes everything on to the real user data service.
struct CountingUserData : IUserDataService {
    // Shares ownership of the real service, so it lives on after this wrapper takes its place in
    // the link. Inside the parentheses `real` is the parameter, which hides the member.
    explicit CountingUserData(std::shared_ptr<IUserDataService> real) : real(std::move(real)) {}
    IScheduledStartup* StartupStep() override { return real->StartupStep(); }
    bool HasAccount() override { return real->HasAccount(); }
    void MigrateGameplay() override { real->MigrateGameplay(); }
    void ServerUpdateStory(const std::string& storyId) override {
        // Keeps the id as passed, such as "story2". The real update still runs, so the app acts as
        // it would without the wrapper.
        updates.push_back(storyId);
        real->ServerUpdateStory(storyId);
    }
    std::shared_ptr<IUserDataService> real;
    std::vector<std::string> updates;
};

class StoryDownloadsWindowTest : public settings_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        attribution = std::make_shared<testing_support::FakeAttributionSdk>();
        // Installed before the app starts, so the calls it collects include those of the startup.
        PlatformServices::UseAttribution(attribution);
    }
    // The app with story 1's automatic download done and the icon sprites cached.
    void Start() {
        StartApp();
        RunUntil([] {
            // Both conditions matter: tests expect story 1 to be on the device, and the downloads
            // button opens nothing until the icon sprites are cached.
            return DlcDownloadManager::Instance()->IsDownloaded(Languages::_en, 1) &&
                   MenuManager::StoryIconSpritesCached();
        });
        // Wrapped after story 1's download, so `updates` holds only the stories that a test
        // downloads itself. The real service has to be fetched before Use replaces it.
        userData = std::make_shared<CountingUserData>(Link<IUserDataService>::Shared());
        Link<IUserDataService>::Use(userData);
    }
    StoryDownloadManagerWindow* Open() {
        MenuManager::Instance()->OnClickStoryDownloadsButton();
        // Waits out the opening animation, so the panel has its full size when a test reads it.
        RunSeconds(0.6);
        return StoryDownloadManagerWindow::Instance();
    }
    // Null when the window or the tile is missing. Tiles are found by object name, "Story7" for
    // story 7.
    static StoryDownloadButton* Tile(int story) {
        auto* window = StoryDownloadManagerWindow::Instance();
        auto* object =
            window ? window->_buttonContainer->FindChild("Story" + std::to_string(story)) : nullptr;
        return object ? object->GetComponent<StoryDownloadButton>() : nullptr;
    }
    int Sent(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : attribution->calls) {
            // A search from position 0 backwards can match only at the start, so this is a prefix
            // test that adds 1 or 0. A prefix ending in "story_id=2" would count story 20 too; one
            // that goes on with the comma does not.
            n += call.rfind(prefix, 0) == 0;
        }
        return n;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        // False for a missing object as well as for an inactive one.
        return object && object->activeSelf();
    }

    std::shared_ptr<testing_support::FakeAttributionSdk> attribution;
    std::shared_ptr<CountingUserData> userData;
};

TEST_F(StoryDownloadsWindowTest, FortyOneTilesInStoryOrderWithTheirKeysAndIcons) {
    Start();
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->_downloadStoryDataset.size(), 41u);
    auto children = window->_buttonContainer->children();
    ASSERT_EQ(children.size(), 41u);
    for (int story = 1; story <= 41; ++story) {
        // Children count from 0 and stories from 1, so child 0 must be story 1.
        auto* tile = children[story - 1]->GetComponent<StoryDownloadButton>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->StoryNumber, story);
        EXPECT_EQ(tile->_storyIcon->iconImageHolder->sprite,
                  AssetManager::GetCachedSprite(StoryIcon::IconSpriteName(story)));
        // Start has put only story 1 on the device, so its tile alone has no overlay.
        EXPECT_EQ(Shown(tile->downloadOverlay), story != 1) << story;
    }
    // Stories 41 and 7 cover both forms of key, the special one and the numbered one.
    EXPECT_EQ(Tile(41)->_titleText->entryPath, "stories/story_gospel_title");
    EXPECT_EQ(Tile(41)->_descriptionText->entryPath, "stories/story_gospel_desc");
    EXPECT_EQ(Tile(7)->_titleText->entryPath, "stories/story7_title");
    EXPECT_FLOAT_EQ(window->_mainPanel->transform().localScale().y, 1.0f) << "open";
}

// The grid fills its rows of four from the start side of the language's direction: story 1 in the
// left column and the lone story 41 under it in English; both in the right column in Arabic.
class StoryDownloadsGridTest : public StoryDownloadsWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryDownloadsGridTest, TilesFillTheRowsFromTheStartSide) {
    const bool rightToLeft = GetParam();
    // Written before the app starts, so that it comes up in this language and direction.
    WriteLanguage(rightToLeft ? "_ar" : "_en");
    StartApp();
    // Start is not used here: it waits for story 1 in English, which a run in Arabic may never
    // download.
    RunUntil([] { return MenuManager::StoryIconSpritesCached(); });
    ASSERT_NE(Open(), nullptr);
    // Forces the layout now, so the rectangles read below are up to date.
    engine::Canvas::ForceUpdateCanvases();
    auto left = [](int story) { return engine::RectOf(Tile(story)->gameObject())->ScreenRect().x; };
    auto top = [](int story) { return engine::RectOf(Tile(story)->gameObject())->ScreenRect().y; };
    // The first row, in reading order.
    for (int story = 1; story < 4; ++story) {
        EXPECT_EQ(left(story) < left(story + 1), !rightToLeft) << story;
        EXPECT_FLOAT_EQ(top(story), top(story + 1)) << story;
    }
    EXPECT_FLOAT_EQ(left(5), left(1)) << "the second row starts under the first";
    EXPECT_GT(top(5), top(1));
    // Rows of four start at 1, 5, 9 and so on to 37 and 41. As 41 = 10 * 4 + 1, it is alone in the
    // eleventh row, right below 37. A larger y is lower on the screen.
    EXPECT_FLOAT_EQ(left(41), left(1)) << "the short last row keeps to the start side";
    EXPECT_GT(top(41), top(37));
}

INSTANTIATE_TEST_SUITE_P(Directions, StoryDownloadsGridTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

TEST_F(StoryDownloadsWindowTest, AStoryInAnotherLanguageOnlyOpensItsPopUpAfterTheClose) {
    Start();
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_fr, 5);
    Open();
    auto* tile = Tile(5);
    ASSERT_NE(tile, nullptr);
    // A French copy counts although the app runs in English: the overlay goes by any language.
    EXPECT_FALSE(Shown(tile->downloadOverlay));
    tile->storyButton->Press();
    // The story is chosen within the press itself, long before its panel opens.
    EXPECT_EQ(GameManager::currentStoryInt, 5);
    // The checks at 0.4 s and 0.7 s lie on either side of the end of the close, the moment from
    // which the panel may open.
    RunSeconds(0.4);
    EXPECT_FALSE(StoryPanelManager::Instance()->IsPanelOpen()) << "not before the close has ended";
    RunSeconds(0.3);
    EXPECT_TRUE(StoryPanelManager::Instance()->IsPanelOpen());
    RunFrames(2);
    EXPECT_EQ(StoryDownloadManagerWindow::Instance(), nullptr);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<StoryDownloadManagerWindow>().empty());
    EXPECT_EQ(Sent("story_download_start("), 0) << "nothing downloads";
}

TEST_F(StoryDownloadsWindowTest, ADownloadSendsOneSuccessAndOneStoryUpdateThenTheTileOpensTheStory) {
    Start();
    Open();
    auto* tile = Tile(2);
    ASSERT_NE(tile, nullptr);
    tile->storyButton->Press();
    // No frame has run since the press, so the bar must appear and the description go off within
    // it.
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(tile->progressBground->gameObject())));
    EXPECT_FALSE(tile->_descriptionText->TextField()->enabled());
    // The Ref tells whether the tile still exists, which the raw pointer can't, so the wait never
    // asks a destroyed tile.
    engine::Ref<StoryDownloadButton> ref(tile);
    RunUntil([ref] { return ref && !ref->IsDownloading(); });
    EXPECT_TRUE(DlcDownloadManager::Instance()->IsDownloaded(Languages::_en, 2));
    EXPECT_EQ(Sent("story_download_success(story_id=2, language=_en"), 1);
    EXPECT_EQ(userData->updates, std::vector<std::string>{"story2"});
    EXPECT_FALSE(Shown(tile->downloadOverlay));
    EXPECT_FALSE(tile->progressBground->gameObject()->activeSelf());
    EXPECT_TRUE(tile->_descriptionText->TextField()->enabled());
    // The tile now opens the story.
    tile->storyButton->Press();
    RunSeconds(0.8);
    EXPECT_TRUE(StoryPanelManager::Instance()->IsPanelOpen());
    // Still the one start from the first press: the second press opened the story and downloaded
    // nothing.
    EXPECT_EQ(Sent("story_download_start("), 1);
}

// A download that fails (its bundle's fetch aborted) hides the bar and leaves the tile as it was:
// nothing recorded or sent, and the next press downloads the story.
TEST_F(StoryDownloadsWindowTest, AFailedDownloadHidesTheBarAndTheNextPressDownloadsAgain) {
    Start();
    Open();
    bool failing = true;
    int aborted = 0;
    auto& catalog = engine::ContentCatalog::Instance();
    const int hook = catalog.AddRequestHook([&](const std::shared_ptr<engine::ContentRequest>& request) {
        // While the flag is set the hook aborts each request it sees; once it is cleared, requests
        // pass and the same hook can stay in place for the retry.
        if (failing) {
            request->Abort();
            ++aborted;
        }
    });
    auto* tile = Tile(2);
    ASSERT_NE(tile, nullptr);
    engine::Ref<StoryDownloadButton> ref(tile);
    testing_support::LogCapture log;
    tile->storyButton->Press();
    EXPECT_TRUE(tile->IsDownloading());
    RunUntil([ref] { return ref && !ref->IsDownloading(); });
    // Shows that the hook was reached, so the failure is the one made here.
    EXPECT_GT(aborted, 0);
    EXPECT_TRUE(log.Contains("The download of story 2"));
    // No language may be recorded, or the next press would open the story instead of downloading
    // it.
    EXPECT_FALSE(DlcDownloadManager::Instance()->IsAnyDownloaded(2));
    EXPECT_FALSE(tile->progressBground->gameObject()->activeSelf()) << "the bar is hidden";
    EXPECT_FALSE(tile->progressFill->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(tile->downloadOverlay)) << "the tile stays as it was";
    EXPECT_TRUE(tile->_descriptionText->TextField()->enabled());
    // The prefix stops before the language, so a success in any language would be counted.
    EXPECT_EQ(Sent("story_download_success(story_id=2"), 0);
    EXPECT_TRUE(userData->updates.empty());

    failing = false;
    // The same tile is pressed without reopening the window, so the failure must have left it
    // ready to start again.
    tile->storyButton->Press();
    EXPECT_TRUE(tile->IsDownloading()) << "the press downloads again";
    RunUntil([ref] { return ref && !ref->IsDownloading(); });
    // Removed while the locals it captured by reference still exist.
    catalog.RemoveRequestHook(hook);
    EXPECT_TRUE(DlcDownloadManager::Instance()->IsDownloaded(Languages::_en, 2));
    EXPECT_EQ(Sent("story_download_success(story_id=2, language=_en"), 1);
    EXPECT_FALSE(Shown(tile->downloadOverlay));
}

TEST_F(StoryDownloadsWindowTest, AWindowClosedMidDownloadLeavesTheDownloadRecorded) {
    Start();
    Open();
    Tile(3)->storyButton->Press();
    // Closes with no frame after the press, so the download has to outlive the tile that started
    // it.
    Press("StoryDownloadManagerWindow/Panel/Close");
    RunSeconds(0.7);
    EXPECT_EQ(StoryDownloadManagerWindow::Instance(), nullptr);
    // Waits on the manager's record, since no tile is left to ask.
    RunUntil([] { return DlcDownloadManager::Instance()->IsDownloaded(Languages::_en, 3); });
    EXPECT_EQ(Sent("story_download_success(story_id=3"), 1);
    EXPECT_EQ(userData->updates, std::vector<std::string>{"story3"});
}

TEST_F(StoryDownloadsWindowTest, WithoutNetworkTheNoticeAndTheTileStaysAsItWas) {
    Start();
    // Cut off after Start, so the startup and story 1's download still run with the usual network
    // state.
    PlatformServices::UseReachability([] { return NetworkReachability::NotReachable; });
    Open();
    auto* tile = Tile(4);
    tile->storyButton->Press();
    RunFrames(2);
    auto notices = engine::GameObject::FindObjectsOfType<NoticeWindow>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->_descriptionLocalizer->entryPath, "app/no_internet");
    EXPECT_EQ(notices[0]->_titleLocalizer->entryPath, "app/mrv");
    EXPECT_FALSE(tile->progressBground->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(tile->downloadOverlay));
    // The press ends at the network check, before a download starts, so not even a start event is
    // sent.
    EXPECT_EQ(Sent("story_download_start("), 0);
}

TEST_F(StoryDownloadsWindowTest, TheCloseButtonRefreshesTheMapsMarksAndATileDoesNot) {
    Start();
    Open();
    // Recorded behind the map's back: only a refresh shows it.
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_en, 6);
    // Story 1 is on the device, so this press closes the window by way of opening the story.
    Tile(1)->storyButton->Press();
    RunSeconds(1);
    EXPECT_TRUE(OverlayShown(*Icon(6))) << "a tile's close leaves the marks";
    StoryPanelManager::Instance()->ClosePanel();
    RunSeconds(1);
    Open();
    Press("StoryDownloadManagerWindow/Panel/Close");
    RunSeconds(0.7);
    // Story 6's record is the same as at the first close; this time the window was closed with its
    // button.
    EXPECT_FALSE(OverlayShown(*Icon(6)));
}

TEST_F(StoryDownloadsWindowTest, TheButtonWaitsForTheIconSprites) {
    StartApp();
    // Empties the cache after the start, so the button finds no icons even if they had already
    // loaded.
    AssetManager::ClearCaches();
    testing_support::LogCapture log;
    MenuManager::Instance()->OnClickStoryDownloadsButton();
    RunFrames(2);
    EXPECT_EQ(StoryDownloadManagerWindow::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("opens once the story icons are loaded"));
}

} // namespace
