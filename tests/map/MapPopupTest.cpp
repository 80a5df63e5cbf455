/*
 * Drives the story pop-ups, the start-up overlay, the title banner, the decorations and the map
 * menu through a running app. The pop-up tests open either the map's own panel, through the panel
 * manager, or the stand-alone one, through the IStoryPanels link, and compare how the two treat
 * sound, challenges, reading and downloads. The start tests steer time, the clock or the
 * startupRan flag themselves to reach exact moments. Waits in seconds are chosen to fall before or
 * after a particular step, so changing an animation's length can mean changing them too.
 */
#include "accounts/IMapMenu.h"
#include "accounts/records/Kid.h"
#include "accounts/windows/ProfileAvatarButton.h"
#include "core/GameManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "map/InteractableAnimal.h"
#include "map/MapScene.h"
#include "map/ParallaxScrollController.h"
#include "map/ReadDloadController.h"
#include "map/StandaloneStoryPanel.h"
#include "map/StartupBlack.h"
#include "map/StoryPanelDisplay.h"
#include "map/TitleScrollMap.h"
#include "tests/map/MapFixture.h"

using namespace marivel;

namespace {

class MapPopupTest : public map_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The story scene is not this program's: an empty one stands in for it.
        engine::SceneManager::Register(GameManager::StorySceneName, [](engine::Scene&) {});
    }
    // Also waits until story 1 is on the device in some language, so that the download made by the
    // start-up cannot finish in the middle of a test.
    void StartWithStoryOne() {
        StartApp();
        RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    }
    // These accessors dereference singletons that exist once the app has started, so call them
    // after StartApp.
    static StoryPanelManager& Panels() { return *StoryPanelManager::Instance(); }
    static engine::AudioSource& Narration() { return SoundController::Instance()->narrationPlayer(); }
    static engine::AudioSource& Music() { return SoundController::Instance()->musicPlayer(); }
    // An empty reference counts as not shown, and so does an active button under a hidden
    // container, because the whole chain of parents is asked.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeInHierarchy();
    }
    // Opens the pop-up the way other parts of the app do, through the link, and gives it 40 frames
    // to build. The result is null if the panel has gone by then or is of another type, so callers
    // test it first.
    StandaloneStoryPanel* OpenStandalone(int story, StoryPanelState state) {
        auto handle = Link<IStoryPanels>::Get().Create(story, state);
        RunFrames(40);
        return dynamic_cast<StandaloneStoryPanel*>(handle.Get());
    }
};

TEST_F(MapPopupTest, TheOpeningPlaysTheTitleNarrationAndStopsTheMusic) {
    StartWithStoryOne();
    ASSERT_TRUE(Music().IsPlaying());
    Panels().OpenPanel(*Icon(1), false);
    // Long enough for the title narration to have begun; the music has to have stopped by the same
    // moment.
    RunSeconds(1.5);
    EXPECT_TRUE(Narration().IsPlaying());
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(MapPopupTest, AClosesDuringTheOpeningStartsNoNarrationAndKeepsTheMusic) {
    StartWithStoryOne();
    Panels().OpenPanel(*Icon(1), false);
    // Three frames are early in the opening, before the narration is due. The 2 s that follow
    // outlast the 1.5 s in which an undisturbed opening starts it, so a narration left pending by
    // the close would be heard here.
    RunFrames(3);
    Panels().Panel()->HandleCloseButtonPressed();
    RunSeconds(2);
    EXPECT_FALSE(Narration().IsPlaying());
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Panels().IsPanelOpen());
}

TEST_F(MapPopupTest, ClosingBringsTheIconHomeAndIgnoresTapsMeanwhile) {
    StartWithStoryOne();
    RunSeconds(6); // the banner holds the map while it plays
    auto* icon = Icon(3);
    // Taken before the opening, in world space. They can be compared later because the map's
    // scrolling is switched off while the pop-up is open, which keeps the home position from
    // moving.
    const engine::Vec3 home = icon->transform().position();
    const engine::Vec3 scale = icon->transform().localScale();
    engine::GameObject* parent = icon->gameObject()->parent();
    Panels().OpenPanel(*icon, false);
    RunSeconds(1);
    EXPECT_FALSE(Panels().mapScrollRect->enabled());
    Panels().OpenPanel(*Icon(4), false); // ignored: a pop-up is open
    EXPECT_EQ(Panels().Panel()->StoryNumber(), 3);
    Panels().ClosePanel();
    // Five frames put the next tap inside the closing animation. The 1 s after it is enough for
    // the icon to reach home.
    RunFrames(5);
    Panels().OpenPanel(*Icon(4), false); // ignored: still closing
    RunSeconds(1);
    EXPECT_FALSE(Panels().IsPanelOpen());
    // The parent is compared as well as the position: an icon left under another object could look
    // right and still not move with the map.
    EXPECT_EQ(icon->gameObject()->parent(), parent);
    EXPECT_NEAR(icon->transform().position().x, home.x, 0.01f);
    EXPECT_NEAR(icon->transform().position().y, home.y, 0.01f);
    EXPECT_NEAR(icon->transform().localScale().x, scale.x, 0.001f);
    // Scrolling has to come back with the close, or the map would stay stuck.
    EXPECT_TRUE(Panels().mapScrollRect->enabled());
}

// The three differences between the map's pop-up and the stand-alone one are deliberate.
TEST_F(MapPopupTest, WithACurrentChallengeOnlyTheStandalonePopUpOffersTheChallenges) {
    StartWithStoryOne();
    GameManager::Instance()->currentChallenge = "ch_first_steps";
    Panels().OpenPanel(*Icon(1), true);
    // The challenge is set but not complete, so the map's pop-up still offers reading. The
    // stand-alone one, opened below for the same story, offers the challenges in place of the read
    // button.
    RunFrames(3);
    EXPECT_TRUE(Shown(Panels().Panel()->readButton)) << "the challenge is not complete";
    EXPECT_FALSE(Shown(Panels().Panel()->challengesButton));
    Panels().ClosePanel();
    RunSeconds(1);
    // Set again so that the second half does not depend on what closing the first pop-up did to
    // it.
    GameManager::Instance()->currentChallenge = "ch_first_steps";
    auto* standalone = OpenStandalone(1, StoryPanelState::StoryIncomplete);
    ASSERT_NE(standalone, nullptr);
    EXPECT_FALSE(Shown(standalone->readButton));
    EXPECT_TRUE(Shown(standalone->challengeButton));
}

TEST_F(MapPopupTest, ReadTrustsTheRecordOnTheMapAndTheCatalogStandingAlone) {
    StartWithStoryOne();
    // Recorded in English, but its narration is not in the cache.
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_en, 2);
    auto* standalone = OpenStandalone(2, StoryPanelState::StoryOpened);
    ASSERT_NE(standalone, nullptr);
    // The stand-alone pop-up asks the catalog, which still reports bytes to fetch, so the record
    // set above does not keep the prompt away.
    standalone->HandleReadButtonPressed();
    EXPECT_NE(engine::GameObject::FindObjectOfType<ReadDloadController>(), nullptr)
        << "the catalog still has a download size: the prompt asks";
    standalone->HandleCloseButtonPressed();
    RunSeconds(2);
    // Leftover prompts are destroyed at once. The check further down expects to find none, and one
    // left from this half would make it fail.
    for (auto* prompt : engine::GameObject::FindObjectsOfType<ReadDloadController>()) {
        engine::DestroyImmediate(prompt->gameObject());
    }
    Panels().OpenPanel(*Icon(2), true);
    RunFrames(3);
    // The same story with the same record, now on the map: the record alone decides, and
    // currentStoryInt turning 2 shows that the story was started.
    Panels().Panel()->HandleReadButtonPressed();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<ReadDloadController>(), nullptr)
        << "the record says English is here: the story starts";
    EXPECT_EQ(GameManager::currentStoryInt, 2);
}

TEST_F(MapPopupTest, AFinishedDownloadClosesTheStandalonePopUpAndSwitchesTheMapOne) {
    StartWithStoryOne();
    Panels().OpenPanel(*Icon(3), true);
    RunFrames(3);
    auto* display = Panels().Panel();
    // Story 3 is not on the device yet, so the panel shows its download side. The same panel
    // object has to swap the two containers once the download is done, without being reopened.
    EXPECT_FALSE(display->onDeviceContainer->activeSelf());
    display->downloadNow->Press();
    RunUntil([] { return DlcDownloadManager::Instance()->IsDownloaded(3); });
    RunFrames(3);
    EXPECT_TRUE(display->onDeviceContainer->activeSelf());
    EXPECT_FALSE(display->downloadContainer->activeSelf());
    Panels().ClosePanel();
    RunSeconds(1);

    // Held through a Ref because this pop-up destroys itself after its download; the last check
    // reads whether the Ref has become empty.
    engine::Ref<StandaloneStoryPanel> standalone(OpenStandalone(4, StoryPanelState::StoryIncomplete));
    ASSERT_TRUE(standalone);
    EXPECT_TRUE(standalone->downloadRequiredPanel->activeSelf());
    standalone->downloadButton->Press();
    RunUntil([] { return DlcDownloadManager::Instance()->IsDownloaded(4); });
    RunSeconds(1);
    EXPECT_FALSE(standalone) << "the stand-alone pop-up closed itself";
}

TEST_F(MapPopupTest, NotNowClosesThePromptAndTheNextReadStartsTheStory) {
    // Has to come before the start, which reads the language. The app then runs in Arabic while
    // story 3 is recorded in English alone.
    WriteLanguage("_ar");
    StartWithStoryOne();
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_en, 3); // English only
    Panels().OpenPanel(*Icon(3), true);
    RunFrames(3);
    auto* display = Panels().Panel();
    // Any recorded language is enough for the on-device side to show, even though the current one
    // is missing.
    EXPECT_TRUE(display->onDeviceContainer->activeSelf());
    // The first press finds no Arabic recording and opens the prompt instead of the story.
    display->HandleReadButtonPressed();
    RunSeconds(1);
    auto* prompt = engine::GameObject::FindObjectOfType<ReadDloadController>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->forStory, 3);
    prompt->NotNow();
    RunSeconds(1);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<ReadDloadController>(), nullptr);
    // Declining must not start the title narration again behind the closed prompt.
    EXPECT_FALSE(Narration().IsPlaying());
    // The refusal is remembered by the open pop-up: the second press skips the prompt and starts
    // the story.
    display->HandleReadButtonPressed();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<ReadDloadController>(), nullptr);
    EXPECT_EQ(GameManager::currentStoryInt, 3);
}

TEST_F(MapPopupTest, AStandalonePopUpWithoutItsAssetRemovesItself) {
    StartWithStoryOne();
    // Story 77 is outside the map's 1 to 41 and has no asset. The panel may have removed itself
    // within the 40 frames of OpenStandalone, in which case the Ref starts out empty; both ways
    // end in the same check.
    engine::Ref<StandaloneStoryPanel> panel(OpenStandalone(77, StoryPanelState::StoryIncomplete));
    RunFrames(2);
    EXPECT_FALSE(panel);
    // Looks through the scene as well, because an empty Ref alone could also come from a failed
    // cast.
    EXPECT_EQ(engine::GameObject::FindObjectOfType<StandaloneStoryPanel>(), nullptr);
}

// ---- the start-up overlay, the banner and the decorations ----------------------------------

class MapStartTest : public map_test::MapFixture {};

// How long the start-up takes after the overlay has appeared. The values used lie on either side
// of the one second in which the bar fills.
struct OverlayCase {
    double startupSeconds;
};

class StartupOverlay : public MapStartTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(StartupOverlay, FadesOnceTheStartUpHasCompletedWhileTheBarFillsForOneSecond) {
    // The app is not started here. The overlay is instantiated alone and the flag is set by hand,
    // which puts the end of the start-up at a chosen time.
    RunFrames(1);
    auto* root = MapScene::Instantiate("StartupBlack");
    ASSERT_NE(root, nullptr);
    auto* overlay = root->GetComponent<StartupBlack>();
    RunSeconds(GetParam().startupSeconds);
    EXPECT_FLOAT_EQ(overlay->_canvasGroup->alpha, 1.0f);
    // With 0.3 s the bar is still there, with 3.0 s it has gone, yet the overlay is opaque in both
    // cases: the bar's end does not begin the fade.
    EXPECT_EQ(static_cast<bool>(overlay->wholeBar), GetParam().startupSeconds < 1.0);
    GameManager::startupRan = true;
    // Halfway through the fade. At 0.5 + 0.6 = 1.1 s after the flag it has to be over, and in the
    // 0.3 s case the overlay is then 1.4 s old, so the bar has gone as well.
    RunSeconds(0.5);
    EXPECT_GT(overlay->_canvasGroup->alpha, 0.0f);
    EXPECT_LT(overlay->_canvasGroup->alpha, 1.0f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(overlay->_canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(overlay->_canvasGroup->blocksRaycasts) << "touches go through once it is transparent";
    EXPECT_FALSE(overlay->wholeBar) << "the bar is gone after the first second";
}

INSTANTIATE_TEST_SUITE_P(StartUps, StartupOverlay, testing::Values(OverlayCase{0.3}, OverlayCase{3.0}));

TEST_F(MapStartTest, ALaterLoadOfTheMapRemovesOverlayAndBanner) {
    StartApp();
    // A second load within the same run, when the start-up has already completed. The searches
    // include inactive objects, so hiding the two would not be enough: they have to be destroyed.
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    RunFrames(3);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<StartupBlack>(true), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<TitleScrollMap>(true), nullptr);
}

// The banner over a series of starts: the first ever plays, starts 1 and 2 of a day skip it,
// start 3 plays it, the next day goes on counting, three days away play it and restart the
// count, and a last start after today resets nothing.
TEST_F(MapStartTest, TheBannerPlaysOnTheFirstStartEveryThirdStartAndAfterThreeDaysAway) {
    using namespace std::chrono;
    // Gives 10:00 on a numbered day. With the offset of zero set below, the hour is far from
    // midnight, so the seconds a start takes cannot move it into another day.
    auto day = [](int d) { return system_clock::time_point{} + hours(24 * (20000 + d)) + hours(10); };
    int today = 0;
    engine::WallClock::SetTimeZoneOffset(minutes(0));
    // The source reads today by reference, so an assignment to it moves the clock for the next
    // start.
    engine::WallClock::SetSource([&] { return day(today); });
    // The banner's object can exist without playing, so the inner _banner must be active too.
    auto plays = [] {
        auto* banner = engine::GameObject::FindObjectOfType<TitleScrollMap>(true);
        return banner && banner->_banner && banner->_banner->activeSelf();
    };
    // One start: the day it happens on, whether the banner plays, and the start count expected
    // afterwards.
    struct Start {
        int day;
        bool plays;
        int count;
    };
    // On day 0 the count goes 0, 1, 2, 3 and the banner plays at 0 and 3. Day 1 counts on to 4.
    // Day 5 is four days later, so the count returns to 0 and the banner plays. Day 2 then lies
    // before the last start, which is no absence, and the count goes to 1.
    const Start starts[] = {{0, true, 0},  {0, false, 1}, {0, false, 2}, {0, true, 3},
                            {1, false, 4}, {5, true, 0},  {2, false, 1}};
    bool first = true;
    for (const auto& start : starts) {
        today = start.day;
        if (first) {
            StartApp();
            first = false;
        } else {
            // SetUp has already booted the first run, so only later starts need a restart. It
            // keeps the data folder, which is how the count and the last start's day reach the
            // next run.
            Restart();
        }
        SCOPED_TRACE("start on day " + std::to_string(start.day));
        EXPECT_EQ(plays(), start.plays);
        EXPECT_EQ(UserDataManager::StartUpCount(), start.count);
    }
}

TEST_F(MapStartTest, TheBannerEndsAtTheMapsStartAndGoes) {
    StartApp();
    auto* banner = engine::GameObject::FindObjectOfType<TitleScrollMap>();
    ASSERT_NE(banner, nullptr);
    // After one second the banner is under way; after six it has destroyed itself and left the map
    // at its start, position 0.
    RunSeconds(1);
    EXPECT_GT(banner->ScrollOffset, 0.5f);
    RunSeconds(5);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<TitleScrollMap>(true), nullptr);
    auto* scroll = engine::GameObject::Find("MapScroll")->GetComponent<engine::ScrollRect>();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 0.01f);
}

TEST_F(MapStartTest, AParallaxLayerStartsAtItsLeadersPosition) {
    StartApp();
    // Lets the banner finish first, since it moves the map while it plays and would overwrite the
    // position set next.
    RunSeconds(6);
    auto* leader = engine::GameObject::Find("MapScroll")->GetComponent<engine::ScrollRect>();
    leader->setHorizontalNormalizedPosition(0.4f);
    auto* layer = engine::GameObject::FindObjectOfType<ParallaxScrollController>();
    // Moves the layer away from its leader while it is disabled, so that only enabling it can
    // bring it to 0.4. No frame runs before the check: the position has to be taken over at once,
    // or the layer would be seen to jump.
    layer->setEnabled(false);
    layer->_myScrollRect->setHorizontalNormalizedPosition(0.0f);
    layer->setEnabled(true);
    EXPECT_NEAR(layer->_myScrollRect->horizontalNormalizedPosition(), 0.4f, 0.01f);
}

TEST_F(MapStartTest, AnAnimalTurnsAndWalksInTheFrameAZeroPauseEndsAndFacesLeftForATargetAbove) {
    auto* holder = engine::GameObject::Create("Animal");
    auto* art = engine::GameObject::Create("Art", holder);
    auto* animal = holder->AddComponent<InteractableAnimal>();
    animal->animalArt = engine::Ref<engine::GameObject>(art);
    animal->artFacesRight = true;
    animal->minPauseTime = 0;
    animal->maxPauseTime = 0;
    RunFrames(1);                                                       // Start
    animal->_targetPoint = {art->transform().localPosition().x, 50, 0}; // straight above
    animal->_moving = false;
    animal->_elapsedTime = 0;
    // Steps the animal directly by one frame of 1/60 s, so the result belongs to that single
    // frame. With both pause limits at 0 the wait is over as soon as it is checked.
    animal->Step(1.0f / 60);
    EXPECT_TRUE(animal->_moving) << "a pause of 0 s ends in its first frame";
    RunSeconds(0.25); // the turn (0.2 s) ends while it walks up
    // The art is drawn facing right, so a negative x scale mirrors it to the left. The target has
    // the same x as the art, which makes this the tie between the two directions.
    EXPECT_LT(art->transform().localScale().x, 0.0f) << "the same x: it faces left";
}

} // namespace

namespace {

class MapMenuTest : public map_test::MapFixture {};

TEST_F(MapMenuTest, TheProfileButtonShowsTheKidsAvatarOnlyForAKid) {
    StartApp();
    auto* menu = MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    // Both buttons are checked after each change, because exactly one of them has to be visible.
    auto avatarShown = [menu] { return menu->_profileAvatarButton->gameObject()->activeSelf(); };
    auto plainShown = [menu] { return menu->_profileButton->gameObject()->activeSelf(); };
    // No account: the plain button.
    EXPECT_FALSE(UserDataManager::HasAccount());
    EXPECT_TRUE(plainShown());
    EXPECT_FALSE(avatarShown());
    // A kid: its avatar in its colour and badge.
    Kid* kid = UserDataManager::CurrentKid();
    // There is a current kid even without an account, so its id can be passed through the link as
    // a signed-in kid's would be.
    ASSERT_NE(kid, nullptr);
    Link<IMapMenu>::Get().SetProfileButton(kid->id, true);
    EXPECT_TRUE(avatarShown());
    EXPECT_FALSE(plainShown());
    // The background comes from the kid's colour id; comparing the sprite shows that the button
    // was filled in and not just made visible.
    EXPECT_EQ(menu->_profileAvatarButton->profileBackgroundImage->sprite,
              UserDataManager::GetAvatarBackgroundSpriteById(kid->color_id));
    // No kid: the plain button again.
    Link<IMapMenu>::Get().SetProfileButton(0, false);
    EXPECT_FALSE(avatarShown());
    EXPECT_TRUE(plainShown());
}

TEST_F(MapMenuTest, OnePanelOfTheCollectiblesAtATime) {
    StartApp();
    auto* menu = MenuManager::Instance();
    menu->OpenAwardsPanel();
    EXPECT_TRUE(menu->awardsPanel->activeSelf());
    // Opening the gems has to close the awards, since both share one root canvas.
    menu->OpenGemsPanel();
    EXPECT_FALSE(menu->awardsPanel->activeSelf());
    EXPECT_TRUE(menu->gemsPanel->activeSelf());
    EXPECT_EQ(menu->ActivePanel(), menu->gemsPanel.Get());
    // Hiding switches off the root and leaves the panel beneath it recorded, so code that reads
    // ActivePanel must not take it as a sign that the menu is open.
    menu->HideCollectiblesPanel();
    EXPECT_FALSE(menu->collectiblesMenuRootCanvas->activeSelf());
    EXPECT_EQ(menu->ActivePanel(), menu->gemsPanel.Get()) << "the active panel stays recorded";
}

} // namespace
