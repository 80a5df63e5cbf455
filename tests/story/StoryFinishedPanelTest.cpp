// The end-of-story panel from its built-in template: its keys, its buttons with and without a
// challenge being played, and a story icon whose activity type is outside the table.
#include "story/finished/StoryFinishedPanel.h"
#include "core/GameManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/registry/NotBuilt.h"
#include "core/stories/IStoryIconView.h"
#include "engine/ui/Button.h"
#include "tests/story/StoryFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// Stands in for the map's story icon: it only remembers the icon it was handed.
class RememberedIcon : public engine::Component, public IStoryIconView {
public:
    void SetStoryIcon(const StoryIcon& icon) override { shown = icon; }
    std::optional<StoryIcon> shown;
    std::string TypeName() const override { return "RememberedIcon"; }
};

// Opens the real panel over the fixture's catalog with a GameManager present. A test first serves
// the catalog, through ServeIcon() or Serve(), and then calls Open(), or Create() directly when no
// story may be current.
class StoryFinishedPanelTest : public story_testing::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Created after the base SetUp, because that calls GameManager::ResetForTests() and should
        // not run with this manager already in place.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    std::vector<std::pair<std::string, std::vector<PrefabVariantEntry>>> PrefabNames() override {
        // Extends the fixture's list instead of replacing it, so the fade template stays
        // registered. Serve() reads the result when it fills the PrefabCacher.
        auto names = StoryFixture::PrefabNames();
        names.push_back({"StoryFinishedPanel", {{UILayoutType::Any, {"StoryFinishedPanel"}}}});
        return names;
    }
    // Serve() writes the catalog from the assets map, so the icon entry has to be added before it.
    // ServeIcon(9, 3) stores the key "Story 9" with storyNumber 9, storyID "story9" and
    // activityType 3.
    void ServeIcon(int story, int activityType) {
        assets["Story " + std::to_string(story)] = {
            engine::AssetType::Text, R"({"storyNumber": )" + std::to_string(story) +
                                         R"(, "storyID": "story)" + std::to_string(story) +
                                         R"(", "activityType": )" + std::to_string(activityType) + "}"};
        Serve();
    }
    StoryFinishedPanel* Open(int story) {
        GameManager::SetStoryId(story);
        auto* panel = StoryFinishedPanel::Create(story, nullptr);
        if (panel && panel->myStoryIconDisplay) {
            icon = panel->myStoryIconDisplay->AddComponent<RememberedIcon>();
        }
        RunFrames(3);
        return panel;
    }
    // A missing button counts as hidden, so a false result alone does not prove that the button
    // exists.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeSelf();
    }

    GameManager* manager = nullptr;
    RememberedIcon* icon = nullptr;
};

TEST_F(StoryFinishedPanelTest, TheKeysNameTheStoryAndStory41IsTheGospel) {
    ServeIcon(41, 2);
    for (int story : {41, 7}) {
        SCOPED_TRACE(story);
        auto* panel = Open(story);
        ASSERT_NE(panel, nullptr);
        // Story 41 gives "stories/story_gospel_title", while story 7 gives "stories/story7_title".
        const std::string part = story == 41 ? "_gospel" : std::to_string(story);
        EXPECT_EQ(panel->_storyNameLocalizer->entryPath, "stories/story" + part + "_title");
        EXPECT_EQ(panel->_verseLocalizer->entryPath, "stories/story" + part + "_scripture");
        // The panel is removed at once, so the next round does not open a second one beside it.
        engine::DestroyImmediate(panel->gameObject());
    }
    EXPECT_EQ(StoryFinishedPanel::StoryKeyPart(41), "_gospel");
}

TEST_F(StoryFinishedPanelTest, TheIconReachesItsDisplayAndReadAgainAndActivityNeitherCloseNorClear) {
    ServeIcon(9, 3);
    auto* panel = Open(9);
    ASSERT_NE(panel, nullptr);
    // The icon is delivered some frames after the panel opens. The wait ends quietly after its
    // time limit, hence the assertion that follows.
    RunUntil([&] { return icon && icon->shown.has_value(); });
    ASSERT_TRUE(icon->shown.has_value());
    EXPECT_EQ(icon->shown->activityType, ActivityType::StickerSheet);
    EXPECT_TRUE(Shown(panel->readButton));
    EXPECT_FALSE(Shown(panel->challengesButton));
    // The raw pointer cannot tell whether the panel still exists; the Ref turns false once it is
    // destroyed.
    engine::Ref<StoryFinishedPanel> alive(panel);

    panel->OnActivity();
    EXPECT_TRUE(NotBuilt::Contains("ActivityManager.StartActivity(9)"));
    panel->OnReadAgain();
    EXPECT_EQ(GameManager::currentStoryInt, std::optional<int>(9));
    // A close that has begun disables this button at once, as the challenge test checks, so an
    // enabled button means that neither call started one.
    EXPECT_TRUE(panel->_closeButton->interactable());
    RunFrames(2);
    EXPECT_TRUE(alive);
}

TEST_F(StoryFinishedPanelTest,
       WithAChallengeTheChallengesButtonTakesReadAgainsPlaceAndWithoutAMenuStillCloses) {
    ServeIcon(9, 1);
    // Set before Open(), because the choice between the two buttons is made while the panel is
    // being set up.
    manager->currentChallenge = "ch_first_steps";
    auto* panel = Open(9);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->readButton));
    EXPECT_TRUE(Shown(panel->challengesButton));
    engine::Ref<StoryFinishedPanel> alive(panel);
    testing_support::LogCapture log;
    panel->challengesButton->Press();
    // With no menu in the scene the request is only recorded and one error is logged. The story
    // and the challenge are still cleared within the same press, before any frame runs.
    EXPECT_TRUE(NotBuilt::Contains("MenuManager.OpenChallengesPanelToChallenge(ch_first_steps)"));
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
    EXPECT_FALSE(manager->currentChallenge.has_value());
    EXPECT_FALSE(panel->_closeButton->interactable());
    // The panel outlives the press while it closes; 0.7 s is long enough for it to be gone.
    RunSeconds(0.7);
    EXPECT_FALSE(alive);
}

TEST_F(StoryFinishedPanelTest, AnActivityTypeOutsideTheTableEndsOnlyTheIconStepAndThePanelStaysUsable) {
    ServeIcon(9, 7);
    testing_support::LogCapture log;
    auto* panel = Open(9);
    ASSERT_NE(panel, nullptr);
    RunUntil([&] { return icon && icon->shown.has_value(); });
    RunFrames(2);
    EXPECT_TRUE(log.Contains("has no activity button picture"));
    EXPECT_TRUE(Shown(panel->readButton));
    engine::Ref<StoryFinishedPanel> alive(panel);
    panel->_closeButton->Press();
    RunSeconds(0.7);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
}

TEST_F(StoryFinishedPanelTest, WithoutACurrentStoryReadAgainCloses) {
    Serve();
    // Calls Create() directly, because Open() would make story 9 the current one. Passing 9 to the
    // panel does not set the current story, so OnReadAgain() finds none and closes.
    auto* panel = StoryFinishedPanel::Create(9, nullptr);
    ASSERT_NE(panel, nullptr);
    RunFrames(2);
    engine::Ref<StoryFinishedPanel> alive(panel);
    panel->OnReadAgain();
    RunSeconds(0.7);
    EXPECT_FALSE(alive);
}

} // namespace
