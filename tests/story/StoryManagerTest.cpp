/*
 * Runs the real StoryManager on the fixture's story 9 and checks page turns, exits, gem placement,
 * sound, template references and broken data. Most tests open the story, turn pages through the
 * manager and then read its state, the recorded closes and the captured log. Loading and fading
 * take frames, so a test waits for the page-ready count, and where needed for the fade to vanish,
 * before it looks. Exits are recorded during the call itself and can be checked without running a
 * frame.
 */
#include "core/transitions/ScreenTransition.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/story/StoryFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using story_testing::StoryFixture;

namespace {

class StoryManagerTest : public StoryFixture {
protected:
    // Opens story 9 with its narration available. It returns a value, so it can only use EXPECT:
    // after a failed load the test still continues.
    StoryManager* Open() {
        AddStory9();
        Serve();
        MarkNarrationDownloaded();
        StoryManager* manager = OpenStory();
        EXPECT_TRUE(RunUntilLoaded());
        return manager;
    }
    // Turns the page and waits until the new page is ready and the white fade has gone.
    void Turn(bool next) {
        next ? story_->NextPage() : story_->PreviousPage();
        // The result is dropped, so a turn that loads no page uses up the 5 s limit and shows only
        // in the caller's own checks.
        RunUntilLoaded();
        // The page is ready before the fade has gone. Waiting here makes the next Turn() start
        // from a scene without an old fade.
        RunUntil([] { return !engine::GameObject::FindObjectOfType<ScreenTransition>(); });
    }
    static bool WhiteFadeShown() {
        return engine::GameObject::FindObjectOfType<ScreenTransition>() != nullptr;
    }
};

TEST_F(StoryManagerTest, FiveEntriesShowPagesOneToThreeAndTheLastNextClosesComplete) {
    testing_support::LogCapture log;
    StoryManager* manager = Open();
    EXPECT_EQ(manager->currentPage(), 1);
    EXPECT_EQ(manager->finalQuestionID(), "q_story9");
    // The count leaves out the opening and closing entries: 5 - 2 = 3.
    EXPECT_TRUE(log.Contains("Page 1 / 3"));
    Turn(true);
    Turn(true);
    EXPECT_EQ(manager->currentPage(), 3);
    EXPECT_TRUE(log.Contains("Page 3 / 3"));
    // The story counts as complete on reaching page 3, before the reader leaves it.
    EXPECT_EQ(manager->storyState(), StoryState::Complete);
    ASSERT_TRUE(closes.empty());
    manager->NextPage();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].openStoryTitle);
    EXPECT_EQ(closes[0].state, StoryState::Complete);
}

TEST_F(StoryManagerTest, PreviousOnTheFirstPageClosesIncompleteAndBackFromTheLastStaysComplete) {
    StoryManager* manager = Open();
    manager->PreviousPage();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].openStoryTitle);
    EXPECT_EQ(closes[0].state, StoryState::Incomplete);

    // Only the list of closes is emptied. The catalog and services from Open() stay in use, and
    // the first manager is destroyed so that just one is active.
    closes.clear();
    engine::DestroyImmediate(manager->gameObject());
    manager = OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    Turn(true);
    Turn(true);
    // Going back to page 2 must not undo the completion earned on page 3.
    Turn(false);
    EXPECT_EQ(manager->currentPage(), 2);
    EXPECT_EQ(manager->storyState(), StoryState::Complete);
}

// After the reader has left, the app manager is on its way to the map: more turns or a Home
// must not run the exit again (it would count the story twice).
TEST_F(StoryManagerTest, ADoubleNextOnTheLastPageClosesOnce) {
    StoryManager* manager = Open();
    Turn(true);
    Turn(true);
    manager->NextPage();
    manager->NextPage();
    manager->PreviousPage();
    manager->CloseStory(false);
    // Four exit or turn calls leave one record. Its flag is true, so it came from the first
    // NextPage() and not from CloseStory(false).
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].openStoryTitle);
}

TEST_F(StoryManagerTest, TurnsDuringTheFadeToWhiteOrTheBuildAreIgnoredButDuringTheFadeInTheyCount) {
    StoryManager* manager = Open();
    manager->NextPage();
    // Runs only until the fade appears, so the next two calls arrive while page 2 is still on its
    // way.
    RunUntil([] { return WhiteFadeShown(); });
    manager->NextPage();
    manager->PreviousPage();
    ASSERT_TRUE(RunUntilLoaded());
    // Had the extra NextPage() counted, this would be page 3; the extra PreviousPage() would have
    // led back to page 1.
    EXPECT_EQ(manager->currentPage(), 2);
    ASSERT_TRUE(WhiteFadeShown()) << "the fade back in is still running";
    // Turns are open again as soon as the page is built, although the fade is still visible.
    EXPECT_FALSE(manager->loadingPage);
    manager->NextPage();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(manager->currentPage(), 3);
}

TEST_F(StoryManagerTest, ARegistrantHoldsTheContentLoadedAndOneDestroyedMeanwhileCountsAsReady) {
    AddStory9();
    Serve();
    StoryManager* manager = OpenStory();
    // Two animated objects announce themselves while the page builds.
    auto* holder = engine::GameObject::Create("Animator")->AddComponent<engine::Component>();
    auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<engine::Component>();
    // Registration has to fall between the arrival of the art and the content-loaded event. Once
    // the event has fired there is nothing left to hold back.
    RunUntil([manager] { return manager->HoldsPageArt(); });
    manager->StoryAnimatorControllerInitializing(holder);
    // The same object registers twice on purpose: one report later releases it, so repeats are not
    // counted. The null registration below must not hold the page either.
    manager->StoryAnimatorControllerInitializing(holder);
    manager->StoryAnimatorControllerInitializing(doomed);
    manager->StoryAnimatorControllerInitializing(nullptr);
    RunSeconds(1.0);
    EXPECT_EQ(contentLoaded, 0);
    // This object never reports. Its destruction has to remove it from the wait, or the page would
    // never become ready.
    engine::Destroy(doomed->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(contentLoaded, 0) << "the other one has not reported";
    manager->StoryAnimatorControllerInitialized(holder);
    RunFrames(2);
    EXPECT_EQ(contentLoaded, 1);
    EXPECT_FALSE(manager->loadingPage);
}

TEST_F(StoryManagerTest, GemsGoOnlyToPagesWithAGemPointAndAtMostTwoPerReading) {
    progression->chance = 100; // every page start draws a gem
    StoryManager* manager = Open();
    EXPECT_EQ(GemCount(), 1) << "page 1 has a gem point";
    Turn(true);
    EXPECT_EQ(GemCount(), 0) << "page 2 has none, and page 1's gem went with its art";
    EXPECT_EQ(manager->_dazidGemsSpawned, 1);
    Turn(true);
    EXPECT_EQ(GemCount(), 1);
    // The way back passes page 2, which has no gem point, and ends on page 1, which has one. Pages
    // 1 and 3 already used the limit of two, so page 1 stays empty this time.
    Turn(false);
    Turn(false);
    EXPECT_EQ(manager->_dazidGemsSpawned, 2);
    EXPECT_EQ(GemCount(), 0) << "the two gems of this reading are used up";
}

// The chance is drawn once per page start while fewer than two gems were placed: replaying the
// seeded generator gives exactly the page starts that showed one.
class StoryManagerSeededGems : public StoryManagerTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(StoryManagerSeededGems, TheSeededChanceDecidesWhichPageStartsShowAGem) {
    const std::vector<int> route = {1, 2, 3, 2, 1};
    engine::Random::SetSeed(GetParam());
    std::vector<bool> expected;
    int placed = 0;
    for (int page : route) {
        bool gem = false;
        if (placed < 2) {
            // The draw stands before the page test on purpose: page 2 uses up a random number even
            // though it cannot show a gem. Swapping the two conditions would shift every later
            // draw against the story's own sequence.
            gem = engine::Random::Range(0, 100) < 30 && page != 2;
            placed += gem ? 1 : 0;
        }
        expected.push_back(gem);
    }
    // Seeding again lets the story draw the same numbers as the loop above. Any other draw between
    // here and the page starts would break the match.
    engine::Random::SetSeed(GetParam());
    Open();
    std::vector<bool> shown = {GemCount() == 1};
    for (std::size_t i = 1; i < route.size(); ++i) {
        // A higher page number next on the route means forward, a lower one back: 2 to 3 is a
        // next, 3 to 2 a previous.
        Turn(route[i] > route[i - 1]);
        shown.push_back(GemCount() == 1);
    }
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(StoryManager, StoryManagerSeededGems,
                         testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

TEST_F(StoryManagerTest, EveryPageRestartsTheMusicAndWithoutDownloadedNarrationNoneIsPlayed) {
    AddStory9();
    Serve();
    // The narration is deliberately not marked as downloaded, which is why hasCorrectAudio is
    // false further down.
    StoryManager* manager = OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    auto& music = SoundController::Instance()->musicPlayer();
    EXPECT_TRUE(music.IsPlaying());
    RunSeconds(1.0);
    // The position has to be past 0.5 here, otherwise the reading below 0.5 after the turn would
    // not prove a restart.
    EXPECT_GT(music.Time(), 0.5);
    Turn(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Time(), 0.5) << "the same clip started again from its beginning";

    EXPECT_FALSE(manager->hasCorrectAudio);
    // Even a direct request stays silent, so the check covers more than the automatic start on a
    // new page.
    manager->PlayNarration();
    EXPECT_FALSE(SoundController::Instance()->narrationPlayer().IsPlaying());
    EXPECT_TRUE(manager->_narrationFileNames.empty());
}

TEST_F(StoryManagerTest, DownloadedNarrationIsCachedPerPageAndPlays) {
    StoryManager* manager = Open();
    EXPECT_TRUE(manager->hasCorrectAudio);
    // The names are keyed by page number, starting at 1, and hold the table's language-specific
    // path.
    EXPECT_EQ(manager->_narrationFileNames.at(1), "sounds/en/narration_story9_p1_en.mp3");
    EXPECT_TRUE(SoundController::Instance()->narrationPlayer().IsPlaying());
}

TEST_F(StoryManagerTest, ANarrationNameTheTableLacksLeavesThePageSilentWithOneWarning) {
    AddStory9();
    // The texts remain but the audio table is empty. The sound files are still in the catalog, so
    // only the name lookup fails.
    assets["localizedStrings_story9_en"].second =
        R"({"strings": {"s9_p1": "One", "s9_p2": "Two", "s9_p3": "Three"}, "audio": {}})";
    Serve();
    MarkNarrationDownloaded();
    testing_support::LogCapture log;
    StoryManager* manager = OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(manager->_narrationFileNames.empty());
    EXPECT_FALSE(SoundController::Instance()->narrationPlayer().IsPlaying());
    EXPECT_TRUE(log.Contains("audio/sounds/narration_story9_p1.mp3"));
    EXPECT_TRUE(SoundController::Instance()->musicPlayer().IsPlaying());
}

TEST_F(StoryManagerTest, MissingArtOrScrollCanvasIsLoggedAndThePageGoesOn) {
    AddStory9();
    // Page 1 loses its art altogether; page 2 keeps a template that has neither scroll view nor
    // gem point.
    assets.erase("Story9_page1_content");
    assets["Story9_page2_content"].second = story_testing::PageTemplate("Story9_page2_content", false, false);
    Serve();
    testing_support::LogCapture log;
    StoryManager* manager = OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(log.Contains("The page art \"Story9_page1_content\" is not found in the content catalog"));
    EXPECT_EQ(content->childCount(), 0u);
    EXPECT_FALSE(manager->HoldsPageArt());
    // The turn starts from a page that holds no art, so leaving such a page has to work as well.
    Turn(true);
    EXPECT_EQ(manager->currentPage(), 2);
    EXPECT_TRUE(log.Contains("has no active \"ScrollCanvas\""));
}

TEST_F(StoryManagerTest, PageArtTemplatesAreReleasedWithTheirArtAndTheRestAtDispose) {
    StoryManager* manager = Open();
    auto& catalog = engine::ContentCatalog::Instance();
    EXPECT_EQ(catalog.ReferenceCount("Story9_page1_content", engine::AssetType::Template), 1);
    Turn(true);
    // The old page's template is released during the turn, so only the current page's art keeps a
    // reference.
    EXPECT_EQ(catalog.ReferenceCount("Story9_page1_content", engine::AssetType::Template), 0);
    EXPECT_EQ(catalog.ReferenceCount("Story9_page2_content", engine::AssetType::Template), 1);
    EXPECT_FALSE(manager->assetManager->LoadedAssets().empty());
    manager->Dispose();
    // A second Dispose() must change nothing: the reference taken for page 2 is given back once.
    manager->Dispose();
    EXPECT_EQ(catalog.ReferenceCount("Story9_page2_content", engine::AssetType::Template), 0);
    EXPECT_FALSE(AssetManager::GetCachedAudioClip("music_story9"));
}

// One broken setup and the log text it must produce. The name becomes the end of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct BadData {
    const char* name;
    std::optional<std::string> dataFile; // nullopt: the catalog has no data file
    bool noCurrentStory;
    const char* logged;
};

class StoryManagerBadData : public StoryFixture, public testing::WithParamInterface<BadData> {};

TEST_P(StoryManagerBadData, IsLoggedAndClosesTheStoryAtOnce) {
    AddStory9();
    if (GetParam().dataFile) {
        assets["story9_data"].second = *GetParam().dataFile;
    } else {
        assets.erase("story9_data");
    }
    Serve();
    testing_support::LogCapture log;
    // The nullopt is passed explicitly, because OpenStory() without an argument opens story 9.
    StoryManager* manager = GetParam().noCurrentStory ? OpenStory(std::nullopt) : OpenStory();
    RunFrames(10);
    ASSERT_EQ(closes.size(), 1u);
    // False marks a close caused by bad data; the reader's own exits at either end of the story
    // pass true.
    EXPECT_FALSE(closes[0].openStoryTitle);
    EXPECT_EQ(contentLoaded, 0);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
    // A story that closed on its own must ignore later turns, just like one the reader has left.
    manager->NextPage();
    EXPECT_EQ(closes.size(), 1u);
}

// A valid page for the cases whose error lies in the closing entry, so the page check cannot fail
// first.
const std::string kPage = story_testing::PageEntry(9, 1);

// The cases run from a missing story or file, through the shape of "pages" and the closing entry,
// to the fields of page 1. Three entries are the minimum because the opening and closing ones show
// no page, so the case with two has nothing to read.
INSTANTIATE_TEST_SUITE_P(
    StoryManager, StoryManagerBadData,
    testing::Values(
        BadData{"NoCurrentStory", std::string("{}"), true, "there is no current story"},
        BadData{"NoDataFile", std::nullopt, false, "did not load"},
        BadData{"BrokenJson", std::string(R"({"pages": [)"), false, "did not load"},
        BadData{"TwoEntries", std::string(R"({"pages": [{}, {"end_scene_trivia": "q"}]})"), false,
                "\"pages\" has 2 entries, at least 3 are needed"},
        BadData{"PagesNotAnArray", std::string(R"({"pages": {}})"), false, "\"pages\" is not an array"},
        BadData{"NoTrivia", R"({"pages": [{}, )" + kPage + R"(, {}]})", false,
                "the closing entry has no \"end_scene_trivia\""},
        BadData{"TriviaNotText", R"({"pages": [{}, )" + kPage + R"(, {"end_scene_trivia": 4}]})", false,
                "\"end_scene_trivia\" is not a text"},
        BadData{"NoNarration", R"({"pages": [{}, {"background_audio": "m"}, {"end_scene_trivia": "q"}]})",
                false, "page 1 has no \"narration\""},
        BadData{"NoMusic",
                R"({"pages": [{}, {"narration": {"text": "t", "audio": "a"}}, {"end_scene_trivia": "q"}]})",
                false, "page 1 has no \"background_audio\""},
        BadData{
            "AudioNotText",
            R"({"pages": [{}, {"narration": {"text": "t", "audio": 3}, "background_audio": "m"}, {"end_scene_trivia": "q"}]})",
            false, "page 1 narration: \"audio\" is not a text"}),
    [](const testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

} // namespace
