/*
 * Opens the real menu panels for awards, challenges and gem sets and checks what their widgets
 * show. A test first puts records on the current kid, then opens a panel or creates a row, runs
 * frames so the interface can build itself, and reads texts, pictures, fill amounts and
 * visibility. Other tests press buttons to follow a story through its pop-up, its download and the
 * start of reading. The last group covers the counters, which listen for progress updates instead
 * of being filled when a panel opens.
 */
#include "accounts/progress/PlayerProgress.h"
#include "core/GameManager.h"
#include "core/ProgressNotifications.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/NotBuilt.h"
#include "core/windows/FullScreenInfoWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/ReadDloadController.h"
#include "map/progression/AwardGUIEntry.h"
#include "map/progression/AwardGUIList.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "map/progression/ChallengeGUIEntry.h"
#include "map/progression/ChallengeGUIList.h"
#include "map/progression/ChallengeGUIStoryButton.h"
#include "map/progression/ChallengeGUIStoryPanel.h"
#include "map/progression/CollectiblesButtons.h"
#include "map/progression/SetDetailPanel.h"
#include "map/progression/SetGUIEntry.h"
#include "map/progression/SetGUIItemEntry.h"
#include "map/progression/SetGUIList.h"
#include "tests/map/MapFixture.h"

using namespace marivel;

namespace {

// Adds an empty story scene and short ways to reach the menu, the kid and the model. The helpers
// that return references expect the app to be running with a current kid, so tests call them after
// StartApp.
class ProgressionScreensTest : public map_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The story scene is not this program's: an empty one stands in for it.
        engine::SceneManager::Register(GameManager::StorySceneName, [](engine::Scene&) {});
    }
    static MenuManager& Menu() { return *MenuManager::Instance(); }
    static PlayerProgress& Kid() { return *UserDataManager::CurrentKidProgress(); }
    static MetaProgression& Model() { return *MetaProgression::Instance(); }
    // A panel that is not there gives null instead of a crash, so a test can check the result.
    template <class T> static T* On(const engine::Ref<engine::GameObject>& panel) {
        return panel ? panel->GetComponentInChildren<T>(true) : nullptr;
    }
    // Asks about the whole chain of parents: an object that is switched on inside a hidden panel
    // does not count as shown, and neither does a null pointer.
    static bool Shown(engine::GameObject* object) { return object && object->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& c) {
        // A Ref to a game object is asked directly, while a Ref to a component is asked through
        // the object it sits on. The choice is made at compile time because a game object takes
        // the other path differently.
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return Shown(c.Get());
        } else {
            return c && Shown(c->gameObject());
        }
    }
    // The image must have a sprite of its own. Otherwise a picture that cannot be found would
    // equal an image with no sprite, and the check would pass.
    static bool Shows(const engine::Image* image, const std::string& picture) {
        return image && image->sprite && image->sprite == engine::SpriteLibrary::Find(picture);
    }
    // Appends a finished record straight to the kid. No progress update is raised and an earlier
    // record is not looked for, so counters need an update of their own afterwards.
    static void Complete(const std::string& challengeId) {
        ChallengeProgress record(challengeId);
        record.Complete();
        Kid().Challenges.push_back(record);
    }
    // The list is taken from the panel after three frames, so that its entries have been made
    // before a test searches them.
    ChallengeGUIList& OpenChallenges() {
        Menu().OpenChallengesPanel();
        RunFrames(3);
        return *On<ChallengeGUIList>(Menu().challengesPanel);
    }
    // Skips references whose entry is gone, and gives null when no entry shows the challenge.
    ChallengeGUIEntry* Entry(ChallengeGUIList& list, const std::string& id) {
        for (auto& entry : list.challengeGUIEntrys) {
            if (entry && entry->ChallengeID() == id) {
                return entry.Get();
            }
        }
        return nullptr;
    }
    // Story buttons are told apart by the name of their object, which is the story id. An unknown
    // challenge gives null, like an unknown story.
    ChallengeGUIStoryButton* StoryButton(ChallengeGUIList& list, const std::string& challenge,
                                         const std::string& story) {
        auto* entry = Entry(list, challenge);
        // The choice between the two vectors makes a temporary copy that lives as long as the
        // loop. Returning the button is fine, since the pointer leads to the component and not
        // into the copy.
        for (auto& button :
             entry ? entry->storyButtons : std::vector<engine::Ref<ChallengeGUIStoryButton>>{}) {
            if (button && button->gameObject()->name() == story) {
                return button.Get();
            }
        }
        return nullptr;
    }
    static const Challenge& ChallengeAt(std::size_t index) { return *Model().GetAllChallenges().at(index); }
};

// ---- awards -----------------------------------------------------------------------------------

struct AwardCase {
    const char* name;
    std::optional<int> progress; // no record when absent
    // How many of the row's three stars must be visible, counted from the first.
    int stars;
    std::string text;
    // Progress divided by the highest level and held at 1: 6 of 10 gives 0.6, and 12 of 10 still
    // gives 1.
    float fill;
    // The finished picture is expected only when the highest level is reached.
    const char* bar;
};

// Runs the same row check for each of the award cases listed below it.
class AwardRowTest : public ProgressionScreensTest, public testing::WithParamInterface<AwardCase> {};

TEST_P(AwardRowTest, ShowsStarsTextAndBarOfTheKidsRecord) {
    const AwardCase& c = GetParam();
    StartApp();
    Achievement achievement;
    achievement.achievement_id = "ach_levels";
    achievement.achievement_name = "award_scholar";
    achievement.levels = {
        {1, "award_scholar_level1"}, {5, "award_scholar_level2"}, {10, "award_scholar_level3"}};
    // Without a progress value no record is made, so the row has to manage with an achievement the
    // kid never started.
    if (c.progress) {
        AchievementProgress record;
        record.id = achievement.achievement_id;
        record.progress = *c.progress;
        // Stars are worked out from the same levels: 6 reaches those at 1 and 5, so 2 stars.
        record.stars = achievement.NumStarsEarned(*c.progress);
        Kid().Achievements.push_back(record);
    }
    auto* row = PrefabCacher::CreateInstance<AwardGUIEntry>("AwardGUIEntry");
    ASSERT_NE(row, nullptr);
    // The record has to be on the kid by now, because the row takes its text, bar and stars from
    // there.
    row->SetAward(achievement);
    EXPECT_EQ(row->awardProgressText->text, c.text);
    EXPECT_FLOAT_EQ(row->awardProgressBar->fillAmount, c.fill);
    EXPECT_TRUE(Shows(row->awardProgressBar.Get(), c.bar));
    ASSERT_EQ(row->stars.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Star i is lit when i is below the number earned, so with 2 stars the objects 0 and 1 are
        // shown and 2 is hidden.
        EXPECT_EQ(Shown(row->stars[i]), i < c.stars) << "star " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels1_5_10, AwardRowTest,
    testing::Values(AwardCase{"Six", 6, 2, "Answer 10 questions right - 6/10", 0.6f,
                              "progression/ui/bar_unfinished"},
                    AwardCase{"Ten", 10, 3, "Award complete!", 1.0f, "progression/ui/bar_finished"},
                    AwardCase{"Twelve", 12, 3, "Award complete!", 1.0f, "progression/ui/bar_finished"},
                    AwardCase{"NoRecord", std::nullopt, 0, "Answer 10 questions right - 0/10", 0.0f,
                              "progression/ui/bar_unfinished"}),
    [](const testing::TestParamInfo<AwardCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressionScreensTest, TheAwardsPanelListsEveryAchievementInOrderWithSpacersAndStoryNames) {
    StartApp();
    Menu().OpenAwardsPanel();
    RunFrames(3);
    auto* list = On<AwardGUIList>(Menu().awardsPanel);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> expected;
    for (const auto& a : Model().appDataAchievements) {
        // Spacers take up room in the list but are not award rows, so they are left out of the
        // expected ids.
        if (a.achievement_id != AwardGUIList::awardSpaceID) {
            expected.push_back(a.achievement_id);
        }
    }
    std::vector<std::string> rows;
    for (auto& row : list->awardGUIEntrys) {
        rows.push_back(row->gameObject()->name());
    }
    EXPECT_EQ(rows, expected);
    // Counted as children of the list, spacers are included, so the number equals that of all
    // achievements.
    EXPECT_EQ(list->awardListParent->childCount(), Model().appDataAchievements.size());
    // Per-story achievements are named from the story list.
    auto* story = list->awardListParent->FindChild("ach_story1");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->GetComponent<AwardGUIEntry>()->awardNameLocalizer->localizationSource,
              LocalizationSource::Stories);
}

TEST_F(ProgressionScreensTest, TwoSpacersInARowGiveTwoSpacerRowsAndNoAwardRows) {
    StartApp();
    Achievement space;
    space.achievement_id = AwardGUIList::awardSpaceID;
    space.levels = {{1, "award_space"}};
    // Replaces the shipped achievements with spacers alone, before the panel is opened and reads
    // them.
    Model().appDataAchievements = {space, space};
    Menu().OpenAwardsPanel();
    RunFrames(2);
    auto* list = On<AwardGUIList>(Menu().awardsPanel);
    // The panel has already been opened, so this second filling also shows that old rows are
    // replaced: the list must hold 2 children, not 4.
    list->PopulateAwardList();
    EXPECT_TRUE(list->awardGUIEntrys.empty());
    EXPECT_EQ(list->awardListParent->childCount(), 2u);
}

TEST_F(ProgressionScreensTest, AwardRowsShowTheMomentThePanelWasShown) {
    StartApp();
    Menu().OpenAwardsPanel();
    RunFrames(3);
    auto* list = On<AwardGUIList>(Menu().awardsPanel);
    // The row is looked up on every call, so the checks do not depend on whether reopening the
    // panel keeps the same row objects.
    auto row = [&] { return list->awardListParent->FindChild("ach_story2")->GetComponent<AwardGUIEntry>(); };
    EXPECT_FALSE(Shown(row()->stars[0]));
    Model().StoryComplete(2);
    // The star has been earned by now, but an open panel does not follow it; only closing and
    // opening again brings the row up to date.
    EXPECT_FALSE(Shown(row()->stars[0]));
    Menu().CloseActivePanel();
    Menu().OpenAwardsPanel();
    RunFrames(1);
    EXPECT_TRUE(Shown(row()->stars[0]));
}

// ---- challenges -------------------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    // Right-to-left layout, reached by starting the app in Arabic.
    bool rightToLeft;
    int completedFirst;           // how many challenges from the first are complete (-1: all)
    std::optional<int> requested; // the challenge the menu opens the panel at
    // An index into GetAllChallenges, counted from the first challenge in either direction.
    int index;                    // where the strip must be
};

// Runs the scroll check in both text directions for an unfinished, a fully finished and a
// requested challenge.
class ChallengeScrollTest : public ProgressionScreensTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ChallengeScrollTest, OneFrameAfterOpeningTheStripShowsTheChallenge) {
    const ScrollCase& c = GetParam();
    // Written before StartApp, so the app comes up in this language and the panel is laid out for
    // it from the beginning.
    if (c.rightToLeft) {
        WriteLanguage("_ar");
    }
    StartApp();
    const auto all = Model().GetAllChallenges();
    // A count of -1 stands for the whole list, whatever its length.
    const int complete = c.completedFirst < 0 ? static_cast<int>(all.size()) : c.completedFirst;
    for (int i = 0; i < complete; ++i) {
        Complete(all[i]->id);
    }
    // A requested challenge decides the position; without one the panel has to choose the first
    // that is not complete.
    if (c.requested) {
        Menu().OpenChallengesPanelToChallenge(all.at(*c.requested));
    } else {
        Menu().OpenChallengesPanel();
    }
    auto* list = On<ChallengeGUIList>(Menu().challengesPanel);
    ASSERT_NE(list, nullptr);
    RunFrames(2);
    auto* content = list->challengeListParent.Get();
    ASSERT_GT(content->gameObject()->childCount(), 0u);
    // The first child gives the width of one entry. The expected position below counts on all
    // entries having this width.
    const float w = content->gameObject()->GetChild(0)->GetComponent<engine::RectTransform>()->rect().width;
    const float width = content->rect().width;
    // Left to right, the strip moves left by one entry width per index. Right to left, the offset
    // is counted from the other end. With six entries of 100 in a strip of 600, index 2 gives -200
    // in the first case and 300 - 600 = -300 in the second.
    const float expected =
        c.rightToLeft ? w * static_cast<float>(c.index + 1) - width : -w * static_cast<float>(c.index);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, expected);
    // The request is used up by the opening, so the next plain opening is not sent to the same
    // challenge.
    EXPECT_EQ(list->challengeToScrollToWhenOpened, -1);
}

INSTANTIATE_TEST_SUITE_P(Directions, ChallengeScrollTest,
                         testing::Values(ScrollCase{"FirstUncompleted", false, 1, std::nullopt, 1},
                                         ScrollCase{"FirstUncompletedRtl", true, 1, std::nullopt, 1},
                                         ScrollCase{"AllCompleteShowsTheFirst", false, -1, std::nullopt, 0},
                                         ScrollCase{"AllCompleteShowsTheFirstRtl", true, -1, std::nullopt, 0},
                                         ScrollCase{"RequestedThird", false, 0, 2, 2},
                                         ScrollCase{"RequestedThirdRtl", true, 0, 2, 2}),
                         [](const testing::TestParamInfo<ScrollCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ProgressionScreensTest, ScrollingWithoutEntriesDoesNothing) {
    StartApp();
    auto& list = OpenChallenges();
    // Removes the children from the last to the first, so the indexes still to come stay valid as
    // the list shrinks. With three children it takes 2, 1 and 0.
    for (auto count = list.challengeListParent->gameObject()->childCount(); count-- > 0;) {
        engine::DestroyImmediate(list.challengeListParent->gameObject()->GetChild(count));
    }
    // A known starting position makes any movement visible in the check after the call.
    list.challengeListParent->setAnchoredPosition({0, 0});
    list.ScrollToChallenge(3);
    EXPECT_FLOAT_EQ(list.challengeListParent->anchoredPosition().x, 0);
}

TEST_F(ProgressionScreensTest, AStoryWithoutAnIconGetsNoButtonAndAMissingBadgeKeepsTheTemplatesPicture) {
    StartApp();
    auto& list = OpenChallenges();
    // The challenge requires stories 1, 2 and 3, but story 2 gets no icon here and so must get no
    // button.
    list.SetStoryAssociations({{"story1", "Story 1"}, {"story3", "Story 3"}});
    // With no pictures at all, the badge of the challenge cannot be found.
    list.SetImageAssociations({});
    auto* entry = Entry(list, "ch_first_steps");
    auto before = entry->challengeIconForeground->sprite;
    // The panel has already filled this entry once. The second filling must leave exactly the two
    // new buttons and keep the picture remembered above.
    entry->SetChallenge(ChallengeAt(0), list);
    ASSERT_EQ(entry->storyButtons.size(), 2u);
    EXPECT_EQ(entry->storyButtons[0]->gameObject()->name(), "story1");
    EXPECT_EQ(entry->storyButtons[1]->gameObject()->name(), "story3");
    EXPECT_EQ(entry->challengeIconForeground->sprite, before);
}

TEST_F(ProgressionScreensTest, StoryFortyOnesMarksReadTheRecordsTranslatedId) {
    StartApp();
    ChallengeProgress shofar("ch_shofar");
    // The record holds the translated id, so a button that looked for "story41" would not be
    // marked complete.
    shofar.reqs_complete = {"story_gospel"};
    Kid().Challenges.push_back(shofar);
    auto& list = OpenChallenges();
    auto* gospel = StoryButton(list, "ch_shofar", "story_gospel");
    auto* story39 = StoryButton(list, "ch_shofar", "story39");
    ASSERT_NE(gospel, nullptr);
    ASSERT_NE(story39, nullptr);
    EXPECT_TRUE(Shown(gospel->completeIcon));
    EXPECT_FALSE(Shown(story39->completeIcon));
    EXPECT_TRUE(Shown(gospel->downloadIcon));
    // Waits for story 1 to be on the device. The test does not ask for this download itself.
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    auto* story1 = StoryButton(list, "ch_first_steps", "story1");
    // Makes the button read the download state again, so that the check does not depend on when
    // the panel was built.
    story1->RefreshStoryButton();
    EXPECT_FALSE(Shown(story1->downloadIcon));
}

TEST_F(ProgressionScreensTest, TheAllChallengesEntryCompletesTheLastChallengeOnlyOnceTheOthersAre) {
    StartApp();
    auto& list = OpenChallenges();
    const auto all = Model().GetAllChallenges();
    // Leaves the last two challenges open. Writing i + 2 on the left avoids subtracting from an
    // unsigned size, which would wrap round for a very short list.
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
        Complete(all[i]->id);
    }
    auto announcements = [] {
        return engine::GameObject::FindObjectsOfType<ChallengeCompleteAnnouncementWindow>(true);
    };
    // One challenge before the last is still open, so the press must neither open a window nor
    // make a record.
    Entry(list, "ch_shofar")->ShofarClicked();
    EXPECT_TRUE(announcements().empty());
    EXPECT_EQ(Kid().GetChallengeProgress("ch_shofar"), nullptr);

    // With the last but one complete, nothing stands in the way of the final challenge any more.
    Complete(all[all.size() - 2]->id);
    // A second press opens one more window, and the first is still there, so the number of windows
    // equals the number of presses.
    for (std::size_t press = 1; press <= 2; ++press) {
        Entry(list, "ch_shofar")->ShofarClicked();
        ASSERT_NE(Kid().GetChallengeProgress("ch_shofar"), nullptr);
        EXPECT_TRUE(Kid().GetChallengeProgress("ch_shofar")->IsComplete());
        ASSERT_EQ(announcements().size(), press);
    }
    // Both windows announce the same challenge, so either could be used to check the texts and
    // pictures.
    auto* window = announcements().back();
    EXPECT_EQ(window->titleLocalizer->entryPath, "app/last_challenge_earned");
    EXPECT_EQ(window->confirmButtonLocalizer->entryPath, "app/challenges");
    EXPECT_EQ(window->challengeIconForeground->sprite,
              engine::SpriteLibrary::Find(list.allChallengesCompleteIconForeground));
    EXPECT_EQ(window->challengeIconBackground->sprite,
              engine::SpriteLibrary::Find(list.allChallengesCompleteIconBackground));
}

// ---- the challenge story pop-up --------------------------------------------------------------

TEST_F(ProgressionScreensTest, AStoryButtonChoosesTheChallengeAndOpensThePopUp) {
    StartApp();
    // The pop-up shows its downloaded view only for a story on the device, so story 1 must have
    // arrived before the button is pressed.
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    auto& list = OpenChallenges();
    StoryButton(list, "ch_first_steps", "story1")->ButtonPressed();
    // The dimming and the growth of the pop-up take time; their end values are compared only after
    // half a second.
    RunSeconds(0.5);
    auto* panel = list.challengeGUIStoryPanel.Get();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(GameManager::Instance()->currentChallengeStoryId, std::optional<std::string>("story1"));
    EXPECT_TRUE(GameManager::Instance()->currentChallenge);
    EXPECT_NEAR(panel->dimmedBackground->color.a, ChallengeGUIStoryPanel::DimAlpha, 1e-4);
    // The dimmed background takes the touches while the pop-up is open, so they do not reach the
    // list behind it.
    EXPECT_TRUE(panel->dimmedBackground->raycastTarget);
    EXPECT_NEAR(panel->panelRoot->transform().localScale().x, ChallengeGUIStoryPanel::OpenScale, 1e-4);
    EXPECT_TRUE(Shown(panel->storyDownloadedPanel));
    EXPECT_FALSE(Shown(panel->downloadRequiredPanel));

    // Reading keeps the challenge current.
    panel->currentLanguageSupported = true;
    panel->HandleReadButtonPressed();
    EXPECT_EQ(GameManager::currentStoryInt, 1);
    // Time for the story scene to load. The challenge must still be current afterwards, or the
    // reading would not count towards it.
    RunSeconds(2);
    EXPECT_TRUE(GameManager::Instance()->currentChallenge);
}

TEST_F(ProgressionScreensTest, OpeningTwiceAndPressingDownloadStartsOneDownload) {
    StartApp();
    auto& list = OpenChallenges();
    auto* button = StoryButton(list, "ch_first_steps", "story2");
    button->ButtonPressed();
    // The second press meets a pop-up that is already open. Its handler must not be added again,
    // or one press on the button would start two downloads.
    button->ButtonPressed();
    auto* panel = list.challengeGUIStoryPanel.Get();
    EXPECT_TRUE(Shown(panel->downloadRequiredPanel));
    EXPECT_FALSE(Shown(panel->progBarBGround));
    EXPECT_EQ(panel->downloadButton->onClick.ListenerCount(), 1u);
}

TEST_F(ProgressionScreensTest, AFinishedDownloadReopensThePopUpAndKeepsTheChallengeAClosedOneStaysClosed) {
    StartApp();
    auto& list = OpenChallenges();
    auto* panel = list.challengeGUIStoryPanel.Get();
    StoryButton(list, "ch_first_steps", "story2")->ButtonPressed();
    // Invokes the button's own event, so the handler that the pop-up attached is tested too.
    panel->downloadButton->onClick.Invoke();
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(2); });
    // After the download is recorded, the pop-up gets two frames to react and change its view.
    RunFrames(2);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Shown(panel->storyDownloadedPanel));
    EXPECT_TRUE(GameManager::Instance()->currentChallenge);
    // Unlike reading, closing the pop-up gives up the current challenge.
    panel->HandleCloseButtonPressed(true);
    EXPECT_FALSE(GameManager::Instance()->currentChallenge);

    // Closed during the download: the download is recorded and the pop-up stays closed.
    StoryButton(list, "ch_first_steps", "story3")->ButtonPressed();
    panel->downloadButton->onClick.Invoke();
    // Lets the download begin, so that the pop-up is closed while it is under way.
    RunFrames(2);
    panel->HandleCloseButtonPressed(true);
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(3); });
    // Waits longer than the finished download needs to show itself, so a pop-up that opened again
    // by mistake would be seen.
    RunSeconds(0.5);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_NEAR(panel->panelRoot->transform().localScale().x, 0, 1e-4);
}

TEST_F(ProgressionScreensTest, ACancelledDownloadReturnsToTheDownloadView) {
    StartApp();
    auto& list = OpenChallenges();
    auto* panel = list.challengeGUIStoryPanel.Get();
    StoryButton(list, "ch_first_steps", "story2")->ButtonPressed();
    panel->downloadButton->onClick.Invoke();
    RunFrames(2);
    // The cancel button is visible only while a download runs, so this also shows that it has
    // started.
    ASSERT_TRUE(Shown(panel->cancelDownloadButton));
    panel->cancelDownloadButton->onClick.Invoke();
    RunSeconds(1);
    // The cancelled story must not count as downloaded, while the pop-up stays open and offers the
    // download again.
    EXPECT_FALSE(DlcDownloadManager::Instance()->IsAnyDownloaded(2));
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Shown(panel->downloadButton));
    EXPECT_FALSE(Shown(panel->cancelDownloadButton));
}

TEST_F(ProgressionScreensTest, AStoryInAnotherLanguageOnlyAsksBeforeReadingUntilNotNow) {
    StartApp();
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    // Story 1 was downloaded before this change, so the device has it in the earlier language but
    // not in the current one.
    LocalizationManager::SetLanguage(Languages::_ar);
    RunFrames(5);
    auto& list = OpenChallenges();
    auto* panel = list.challengeGUIStoryPanel.Get();
    StoryButton(list, "ch_first_steps", "story1")->ButtonPressed();
    RunSeconds(1);
    // A story present in another language still gets the downloaded view; only the language flag
    // differs.
    EXPECT_TRUE(Shown(panel->storyDownloadedPanel));
    EXPECT_FALSE(panel->currentLanguageSupported);
    EXPECT_FALSE(SoundController::Instance()->narrationPlayer().IsPlaying());
    // The first press asks about the download instead of reading, so no story may be current yet.
    panel->HandleReadButtonPressed();
    RunFrames(3);
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<ReadDloadController>(true).empty());
    EXPECT_FALSE(GameManager::currentStoryInt);
    // After the kid declines the download, the same button starts the reading without asking
    // again.
    panel->SetDontWantToDownloadNow(true);
    panel->HandleReadButtonPressed();
    EXPECT_EQ(GameManager::currentStoryInt, 1);
}

// ---- gem sets ---------------------------------------------------------------------------------

struct SetCase {
    const char* name;
    std::vector<std::pair<std::string, int>> held; // pieces of "gems_dawn" (3, 2 and 1 needed)
    // Pieces held divided by the six the set needs.
    float fill;
    const char* bar;
};

// Runs the same check of the bar for each holding of pieces listed below.
class SetCardTest : public ProgressionScreensTest, public testing::WithParamInterface<SetCase> {};

TEST_P(SetCardTest, TheBarShowsThePiecesHeld) {
    StartApp();
    for (const auto& [item, count] : GetParam().held) {
        // The pieces go straight onto the kid before the panel opens, so the card reads them when
        // it is first filled.
        Kid().RecordCollectible("gems_dawn", item, std::nullopt, count);
    }
    Menu().OpenGemsPanel();
    RunFrames(2);
    auto* list = On<SetGUIList>(Menu().gemsPanel);
    ASSERT_FALSE(list->setGUIEntries.empty());
    auto* card = list->setGUIEntries[0].Get();
    // The held pieces belong to this set, so the checks of the bar mean something only if it is
    // the first card.
    ASSERT_EQ(card->mySet->set_id, "gems_dawn");
    EXPECT_FLOAT_EQ(card->progressBar->fillAmount, GetParam().fill);
    EXPECT_TRUE(Shows(card->progressBar.Get(), GetParam().bar));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces3_2_1, SetCardTest,
    testing::Values(
        SetCase{"ThreeOfSix", {{"sunstone", 2}, {"topaz", 1}}, 0.5f, "progression/ui/bar_unfinished"},
        SetCase{"AllSix", {{"sunstone", 3}, {"amber", 2}, {"topaz", 1}}, 1.0f, "progression/ui/bar_finished"},
        SetCase{"None", {}, 0.0f, "progression/ui/bar_unfinished"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressionScreensTest, ASetNeedingNoPiecesIsCompleteWithAFullBar) {
    StartApp();
    Collection empty;
    empty.set_id = "gems_empty";
    // The only item needs 0 pieces, so a share of pieces would divide by zero. The card has to
    // treat such a set as complete.
    empty.items = {Collection::Item{"nothing", "gem_pearl_name", "", "Nothing", 0, "mrv_gem_pearl"}};
    Model().appDataCollectibles.push_back(empty);
    auto* card = PrefabCacher::CreateInstance<SetGUIEntry>("SetGUIEntry");
    card->DisplaySet(empty);
    EXPECT_FLOAT_EQ(card->progressBar->fillAmount, 1.0f);
    EXPECT_TRUE(Shows(card->progressBar.Get(), "progression/ui/bar_finished"));
}

TEST_F(ProgressionScreensTest, TheSetDetailListsItsItemsAndHidesTheHeaderUntilBack) {
    StartApp();
    Kid().RecordCollectible("gems_dawn", "sunstone", std::nullopt, 2);
    Menu().OpenGemsPanel();
    RunFrames(2);
    auto* list = On<SetGUIList>(Menu().gemsPanel);
    list->setGUIEntries[0]->ViewSetButtonPressed();
    auto* detail = list->setDetailPanel.Get();
    EXPECT_TRUE(Shown(detail->gameObject()));
    // Opening the detail hides the list and the header above it; the back button has to bring both
    // back.
    EXPECT_FALSE(Shown(list->gameObject()));
    EXPECT_FALSE(Shown(Menu().collectiblesHeader.Get()));
    ASSERT_EQ(detail->setGUIItemEntries.size(), 3u);
    EXPECT_EQ(detail->setGUIItemEntries[0]->gameObject()->name(), "Sunstone");
    // Two pieces were recorded above, and this item needs three.
    EXPECT_EQ(detail->setGUIItemEntries[0]->collectedText->text, "Collected : 2/3");

    // The detail's card has no list to open; a list card has no detail to read about.
    detail->setDetailCard->ViewSetButtonPressed();
    EXPECT_TRUE(Shown(detail->gameObject()));
    // This card belongs to the list, so the press must open no window; the same press on the
    // detail's card opens one.
    list->setGUIEntries[1]->ReadAboutButtonPressed();
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<FullScreenInfoWindow>(true).empty());
    detail->setDetailCard->ReadAboutButtonPressed();
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<FullScreenInfoWindow>(true).size(), 1u);

    detail->BackButtonPressed();
    EXPECT_TRUE(Shown(list->gameObject()));
    EXPECT_FALSE(Shown(detail->gameObject()));
    EXPECT_TRUE(Shown(Menu().collectiblesHeader.Get()));
}

// ---- counters ---------------------------------------------------------------------------------

TEST_F(ProgressionScreensTest, TheCountersWaitForTheStartUpThenFollowEveryChange) {
    // StartApp is not used because it would finish the start-up, and the test needs the time
    // before it.
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    auto* holder = engine::GameObject::Create("Counters");
    auto* label = holder->AddComponent<engine::Text>();
    label->setText("-");
    // The object is inactive while the component is added and its labels are set, so they are in
    // place when it becomes active.
    holder->SetActive(false);
    auto* counters = holder->AddComponent<CollectiblesButtons>();
    // Both counters write to the same label. Later one of them is taken away at a time, so that
    // the label shows the other alone.
    counters->challengesNumLabel = engine::Ref<engine::Text>(label);
    counters->gemsNumLabel = engine::Ref<engine::Text>(label);
    holder->SetActive(true);
    // An update that arrives before start-up is over must leave the label as it was.
    ProgressNotifications::playerProgressUpdated.Invoke();
    EXPECT_EQ(label->text, "-");
    RunUntil([] { return GameManager::startupRan; });
    EXPECT_EQ(label->text, "0");

    // From here the label shows the number of challenges only.
    counters->gemsNumLabel = nullptr;
    ChallengeProgress started("ch_first_steps");
    // A challenge that has merely been started must not be counted as complete.
    started.state = "started";
    Kid().Challenges.push_back(started);
    ProgressNotifications::playerProgressUpdated.Invoke();
    EXPECT_EQ(label->text, "0");
    Complete("ch_long_roads");
    // The record was added directly to the kid, so the update has to be raised by hand.
    ProgressNotifications::playerProgressUpdated.Invoke();
    EXPECT_EQ(label->text, "1");

    // The label changes hands: now it shows the number of gems only.
    counters->challengesNumLabel = nullptr;
    counters->gemsNumLabel = engine::Ref<engine::Text>(label);
    counters->UpdateNumbers();
    const std::string before = label->text;
    ASSERT_TRUE(Model().CollectGemAsRandomCollectible());
    // Nothing calls the counters here. The draw raises the update itself, and the label must
    // already be one higher when it returns.
    EXPECT_EQ(label->text, std::to_string(std::stoi(before) + 1));
}

TEST_F(ProgressionScreensTest, TheMenusCountersShowTheKidsNumbersOnTheMap) {
    StartApp();
    // Must come before the two calls below: it raises no update itself, and the counters pick the
    // record up with theirs.
    Complete("ch_first_steps");
    Model().StoryComplete(1);
    Model().CollectGemAsRandomCollectible();
    auto* counters = engine::GameObject::FindObjectsOfType<CollectiblesButtons>().at(0);
    EXPECT_EQ(counters->challengesNumLabel->text, "1");
    // The number of stars depends on the shipped achievements, so the expected text is taken from
    // the kid's record and not written out.
    EXPECT_EQ(counters->awardsNumLabel->text, std::to_string(Kid().NumAchievementStarsEarned()));
    EXPECT_EQ(counters->gemsNumLabel->text, "1");
}

} // namespace
