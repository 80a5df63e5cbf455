/*
 * Takes the narration panel through closing, opening, page changes and its hint, in both layout
 * directions on both screen sizes. SetUp opens the story with a spawned panel, takes the live
 * selector from the story and counts its two close events. The tests then call the selector
 * directly, let simulated time pass and read back positions, alphas and counts. State such as
 * IsOpen flips at the call, while the slide, the fades and the close events need frames to run, so
 * end values are read after RunSeconds.
 */
#include "core/LocalizationManager.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/panel/ButtonPrompt.h"
#include "story/panel/ReadButton.h"
#include "story/panel/TextPanelSelector.h"
#include "story/panel/TextPanelSpawner.h"
#include "tests/story/StoryFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// One row of the test matrix. The phone flag picks the screen size, and with it the expected slide
// distance and whether the read button appears. The name ends up in the test's name, where gtest
// accepts letters and digits and wants no duplicates.
struct Kind {
    const char* name;
    UILayoutType layout;
    bool phone;
};

// Story 9 with the scene's real narration panel (built from its two templates), in a layout
// direction on a phone or a tablet.
class TextPanelTest : public story_testing::StoryFixture, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        const Kind kind = GetParam();
        // The layout direction and screen size are set before the story is served and opened,
        // because the panel's template and its closed position depend on them.
        LocalizationManager::SetUILayoutType(kind.layout);
        if (kind.phone) {
            engine::Screen::SetSize(engine::Screen::kPhoneWidth, engine::Screen::kPhoneHeight);
        } else {
            engine::Screen::SetSize(engine::Screen::kTabletWidth, engine::Screen::kTabletHeight);
        }
        AddStory9();
        Serve();
        auto* ui = engine::GameObject::Create("StoryUI");
        ui->AddComponent<engine::Canvas>()->sortingOrder = 10;
        auto* spawnerObject = engine::GameObject::Create("TextPanel", ui);
        spawnerObject->AddComponent<engine::RectTransform>();
        auto* placeholder = engine::GameObject::Create("Placeholder", spawnerObject);
        spawner = spawnerObject->AddComponent<TextPanelSpawner>();
        // The placeholder carries no selector of its own; the one the tests drive is taken from
        // the story after it has loaded.
        spawner->panel = engine::Ref<engine::GameObject>(placeholder);
        OpenStory();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use panel and
        // the read button without null checks. TearDown still runs.
        ASSERT_TRUE(RunUntilLoaded());
        panel = story_->textPanelSelector.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(story_->readButton) << "the read button registered itself";
        // Added after the load, so the counters start at zero for the first close that a test
        // makes.
        panel->OnEventTextClosed.AddListener([this] { ++closedEvents; });
        panel->OnEventTextClosedFirstTimeOnly.AddListener([this] { ++firstTimeEvents; });
    }
    void TearDown() override {
        // Both settings are static and outlive the fixture; without this a right-to-left or phone
        // run would carry over into the next test of the process.
        LocalizationManager::SetUILayoutType(UILayoutType::LeftToRight);
        engine::Screen::SetSize(1280, 720);
        StoryFixture::TearDown();
    }
    std::vector<std::pair<std::string, std::vector<PrefabVariantEntry>>> PrefabNames() override {
        auto names = StoryFixture::PrefabNames();
        // One key with a variant for each direction, so the layout type set in SetUp decides which
        // panel is built.
        names.push_back({"StoryTextPanel",
                         {{UILayoutType::LeftToRight, {"StoryTextPanel"}},
                          {UILayoutType::RightToLeft, {"StoryTextPanelRTL"}}}});
        return names;
    }
    // Anchored position, the same space as the selector's open and closed positions, so the values
    // can be compared directly.
    engine::Vec2 PanelPosition() const { return panel->_rectTransform->anchoredPosition(); }
    float ReadButtonAlpha() const { return story_->readButton->image->color.a; }
    // Read apart from the alpha, because on a phone the button stays active while it is invisible.
    bool ReadButtonActive() const { return story_->readButton->gameObject()->activeSelf(); }
    float TextAlpha() const { return story_->textLocalizer->TextField()->color.a; }

    TextPanelSpawner* spawner = nullptr;
    TextPanelSelector* panel = nullptr;
    int closedEvents = 0;
    int firstTimeEvents = 0;
};

TEST_P(TextPanelTest, ClosingSlidesToTheReadingSideAndOpeningBringsItBack) {
    const engine::Vec2 open = PanelPosition();
    // The closed place is the open one moved sideways by a distance that depends on the screen.
    // With open.x at 0, a left-to-right phone closes at -830 and a right-to-left tablet at 1500; y
    // stays the same.
    const float margin = GetParam().phone ? 830.0f : 1500.0f;
    const float expectedX =
        GetParam().layout == UILayoutType::RightToLeft ? open.x + margin : open.x - margin;
    // Already known before the first close, so it is checked without running any slide.
    EXPECT_EQ(panel->_textPanelClosedPosition.x, expectedX);
    EXPECT_EQ(panel->_textPanelClosedPosition.y, open.y);

    panel->DeselectTextCanvas();
    // No frame has run since the call: the panel counts as closed and its content button is off
    // while the slide is still to come.
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->contentButton->activeSelf());
    RunSeconds(1.0);
    EXPECT_NEAR(PanelPosition().x, expectedX, 0.01);
    EXPECT_NEAR(TextAlpha(), 0.5f, 0.01) << "the text stays half visible";
    EXPECT_NEAR(panel->_dimBackground->color.a, 0.0f, 0.01);
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(firstTimeEvents, 1);

    panel->SelectTextCanvas();
    EXPECT_TRUE(panel->IsOpen());
    RunSeconds(1.0);
    EXPECT_NEAR(PanelPosition().x, open.x, 0.01);
    EXPECT_NEAR(TextAlpha(), 1.0f, 0.01);
    EXPECT_NEAR(panel->_dimBackground->color.a, 0.5f, 0.01);
}

TEST_P(TextPanelTest, ASecondCloseDoesNothingAndTheFirstTimeEventFiresOncePerPage) {
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    // The panel is already shut, so the count stays at 1. After the reopening below, the next
    // close raises the ordinary event again, giving 2, while the first-time event stays at 1.
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    EXPECT_EQ(closedEvents, 1);
    panel->SelectTextCanvas();
    RunSeconds(1.0);
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    EXPECT_EQ(closedEvents, 2);
    EXPECT_EQ(firstTimeEvents, 1);

    // The next page starts with the panel open, and its first close is a first time again.
    story_->NextPage();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(PanelPosition().x, panel->_textPanelOpenPosition.x);
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    // One from the first page and one from this page.
    EXPECT_EQ(firstTimeEvents, 2);
}

TEST_P(TextPanelTest, OnlyTabletsShowTheReadButtonWhenThePanelCloses) {
    EXPECT_EQ(ReadButtonAlpha(), 0.0f) << "it starts invisible";
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    if (GetParam().phone) {
        EXPECT_EQ(ReadButtonAlpha(), 0.0f);
    } else {
        EXPECT_NEAR(ReadButtonAlpha(), 1.0f, 0.01);
        EXPECT_TRUE(ReadButtonActive());
    }
    panel->SelectTextCanvas();
    RunSeconds(1.0);
    EXPECT_NEAR(ReadButtonAlpha(), 0.0f, 0.01);
    // The phone flag doubles as the expected value: a phone's button is still active at alpha 0,
    // while a tablet's was faded in, faded out and then deactivated.
    EXPECT_EQ(ReadButtonActive(), GetParam().phone) << "a tablet's hide switches the button off";
}

// A close slide still running when the page changes must neither move the new page's open panel
// away nor raise the close events there.
TEST_P(TextPanelTest, ACloseThenAtOnceAPageChangeShowsTheNewPageOpen) {
    panel->DeselectTextCanvas();
    // No frames run between the close and the page change, so the slide has no time to finish
    // first.
    story_->NextPage();
    ASSERT_TRUE(RunUntilLoaded());
    // The same second in which a close finishes in the other tests, so a slide that survived the
    // page change would show up in the checks below.
    RunSeconds(1.0);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_NEAR(PanelPosition().x, panel->_textPanelOpenPosition.x, 0.01);
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(firstTimeEvents, 0);
    // A close fades the text to 0.5, so a fade left running would be seen here.
    EXPECT_NEAR(TextAlpha(), 1.0f, 0.01);
}

TEST_P(TextPanelTest, TheHintShowsOnlyOnTheFirstPageAfterTheFirstCloseAndGoesAfterTwoSeconds) {
    auto* promptObject = engine::GameObject::Create("Prompt");
    promptObject->AddComponent<ButtonPrompt>();
    // The prompt destroys its own object later. A Ref then turns false, where the raw pointer
    // would dangle.
    engine::Ref<engine::GameObject> prompt(promptObject);
    // Gives the prompt a frame to start before the close that it has to react to.
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("PromptTest"), nullptr);
    panel->DeselectTextCanvas();
    RunSeconds(0.8);
    EXPECT_NE(engine::GameObject::Find("PromptTest"), nullptr);
    // This is 2.9 s after the close. The hint was up by 0.8 s, so its two seconds are over by 2.8
    // s at the latest.
    RunSeconds(2.1);
    EXPECT_FALSE(prompt) << "the prompt removed itself with its hint";

    panel->SelectTextCanvas();
    RunSeconds(1.0);
    story_->NextPage();
    ASSERT_TRUE(RunUntilLoaded());
    // The first prompt is gone, so a new one is needed; without it, finding no hint on this page
    // would prove nothing.
    auto* second = engine::GameObject::Create("Prompt2");
    second->AddComponent<ButtonPrompt>();
    RunFrames(1);
    panel->DeselectTextCanvas();
    RunSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find("PromptTest"), nullptr) << "not on page 2";
}

// Both directions on both screens, since the slide's sign follows the direction and its length
// follows the screen. The lambda replaces gtest's default index names with readable ones.
INSTANTIATE_TEST_SUITE_P(TextPanel, TextPanelTest,
                         testing::Values(Kind{"LeftToRightPhone", UILayoutType::LeftToRight, true},
                                         Kind{"LeftToRightTablet", UILayoutType::LeftToRight, false},
                                         Kind{"RightToLeftPhone", UILayoutType::RightToLeft, true},
                                         Kind{"RightToLeftTablet", UILayoutType::RightToLeft, false}),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
