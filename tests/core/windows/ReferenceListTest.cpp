/*
 * Tests how scripture references travel from a story's strings or an incoming link to the screen.
 * References are pairs of shown text and link, held by the manager: two of them open a list dialog
 * with a button each, while a single one goes straight to the consent gate, and the browser opens
 * once the gate grants access. The last test follows story links instead, which end in a delayed
 * press on a story icon. Gates, platform services and the launch address outlive a single test, so
 * the fixture resets them.
 */
#include "core/DeepLinkManager.h"
#include "core/GameManager.h"
#include "core/links/ParentConsentGate.h"
#include "core/links/ScriptureLinkButton.h"
#include "core/links/ScriptureLinkListDialog.h"
#include "core/platform/PlatformServices.h"
#include "core/services/IStoryIcons.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

// Stores the engine time beside each name, so that a test can measure the delay between a link and
// its press.
struct FakeIcons : IStoryIcons {
    std::vector<std::pair<std::string, double>> pressed;
    void Click(const std::string& storyName) override {
        pressed.emplace_back(storyName, engine::Time::time());
    }
};

class ReferenceListTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ParentConsentGate::ResetForTests();
        PlatformServices::UseBrowser(browser);
        PlatformServices::UseAttribution(std::make_shared<testing_support::FakeAttributionSdk>());
        // Cleared before the manager component is added, so that it starts without an address left
        // by an earlier test.
        DeepLinkManager::launchAddress.clear();
        manager = GameObject::Create("DeepLinks")->AddComponent<DeepLinkManager>();
        StartIn(Languages::_en);
    }
    void TearDown() override {
        ParentConsentGate::ResetForTests();
        PlatformServices::Reset();
        WindowFixture::TearDown();
    }
    // The base set-up calls this while it builds the catalog. The asset is what makes story5 a
    // valid story below, while story77 has none.
    void AddAssets(content_test::CatalogBuilder& builder) override {
        builder.Asset("story5_data", "story5_data.json", engine::AssetType::Text, R"({"pages": []})");
    }
    static std::vector<ScriptureLinkButton*> Buttons() {
        return GameObject::FindObjectsOfType<ScriptureLinkButton>();
    }
    DeepLinkManager* manager = nullptr;
    std::shared_ptr<testing_support::FakeBrowser> browser = std::make_shared<testing_support::FakeBrowser>();
};

// The order of the document matters: k1 stands before the answers and is skipped. Sorted keys
// would put k1 after answer2 and give three references instead of two.
TEST_F(ReferenceListTest, TheKeysAfterTheLastAnswerAreTheReferencesInOrder) {
    auto strings = engine::json::Json::parse(
        R"({"k1": "x", "answer1": "Yes", "answer2": {"a": 1}, "r1": "Reference one", "r2": "Reference two"})");
    manager->CurrentDazidReferences = DeepLinkManager::ReferencesOf(strings);
    manager->DoTheThing();
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->myLink, "r1");
    EXPECT_EQ(buttons[0]->myText->text, "Reference one");
    EXPECT_EQ(buttons[1]->myLink, "r2");
    EXPECT_TRUE(ParentConsentGate::OpenGates().empty()) << "the list shows first";
}

TEST_F(ReferenceListTest, AValueThatIsNoTextShowsItsJsonWithAWarning) {
    testing_support::LogCapture log;
    // The object under r1 becomes the shown text in compact form, without the space of the source,
    // and the warning has to name the key.
    auto refs =
        DeepLinkManager::ReferencesOf(engine::json::Json::parse(R"({"answer": "a", "r1": {"n": 2}})"));
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].first, R"({"n":2})");
    bool warned = false;
    for (const auto& line : log.Lines()) {
        warned |= line.level == engine::LogLevel::Warning && line.text.find("r1") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

TEST_F(ReferenceListTest, StoryOnesTapShowsItsTwoReferencesAndOneReferenceOpensTheGateDirectly) {
    GameManager::currentStoryInt = 1;
    DeepLinkManager::AttemptToHVLink();
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->myLink, "dazid/1/1-5");
    EXPECT_EQ(buttons[1]->myLink, "dazid/1/6-8");
    // The buttons can be counted right after the call, but the title is read two frames later.
    RunFrames(2);
    EXPECT_EQ(TextAt("ScriptureLinkListDialog/Panel/Title"), "Read more in the Dazid");

    // One pair instead of two takes the other branch: a gate is open as soon as the call returns.
    manager->CurrentDazidReferences = {{"Only", "dazid/2/1"}};
    manager->DoTheThing();
    ASSERT_EQ(ParentConsentGate::OpenGates().size(), 1u);
    // Raising the event by hand plays the part of a passed gate. The exact comparison also shows
    // that nothing was opened before it.
    ParentConsentGate::OpenGates()[0]->EventAccessGranted.Invoke();
    EXPECT_EQ(browser->opened, std::vector<std::string>{DeepLinkManager::WebDazidAddress("dazid/2/1")});
}

TEST_F(ReferenceListTest, AFailedGateClosesTheListAndAPassedOneKeepsIt) {
    manager->CurrentDazidReferences = {{"One", "a/1"}, {"Two", "a/2"}};
    manager->DoTheThing();
    auto* dialog = GameObject::FindObjectOfType<ScriptureLinkListDialog>();
    ASSERT_NE(dialog, nullptr);
    // Tells whether the dialog is still alive after the waits, when the raw pointer may dangle.
    engine::Ref<ScriptureLinkListDialog> ref(dialog);
    Buttons()[1]->OnClick();
    // The last gate in the list is the one that belongs to this press.
    ParentConsentGate::OpenGates().back()->EventAccessGranted.Invoke();
    RunSeconds(0.6);
    EXPECT_TRUE(ref);
    EXPECT_EQ(browser->opened, std::vector<std::string>{DeepLinkManager::WebDazidAddress("a/2")});
    // The list survived the granted gate, so its first button can still be pressed. The denied
    // gate must close the list and leave the browser's count at one.
    Buttons()[0]->OnClick();
    ParentConsentGate::OpenGates().back()->EventAccessDenied.Invoke();
    RunSeconds(0.6);
    EXPECT_FALSE(ref);
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(ReferenceListTest, AStoryLinkPressesItsIconAboutThreeSecondsLater) {
    auto icons = std::make_shared<FakeIcons>();
    Link<IStoryIcons>::Use(icons);
    testing_support::LogCapture log;
    // A story data file the catalog can load.
    DeepLinkManager::DeepLinkActivated().Invoke("marivel://open/Story5");
    // Story names are case-sensitive: the capital S fails the check of the link's form, which logs
    // another message than a well-formed link to a story without data.
    EXPECT_TRUE(
        log.Contains("[DeepLinkManager] Deeplinking: marivel://open/Story5 is not a valid story link."));
    // Taken after the rejected link and right before the valid one, so the measured delay covers
    // the valid link alone.
    double start = engine::Time::time();
    DeepLinkManager::DeepLinkActivated().Invoke("marivel://open/story5");
    // At 2.5 seconds the story is already accepted but the icon is not pressed; one more second
    // passes the three-second mark. The tolerance of 0.2 leaves room for the length of a frame.
    RunSeconds(2.5);
    EXPECT_TRUE(log.Contains("Deeplinking to story5, valid story."));
    EXPECT_TRUE(icons->pressed.empty());
    RunSeconds(1);
    ASSERT_EQ(icons->pressed.size(), 1u);
    EXPECT_EQ(icons->pressed[0].first, "story5");
    EXPECT_NEAR(icons->pressed[0].second - start, 3, 0.2);
    DeepLinkManager::DeepLinkActivated().Invoke("marivel://open/story77");
    // Four seconds is longer than the delay of a valid link, so a press for story77 would have
    // arrived by now.
    RunSeconds(4);
    EXPECT_TRUE(log.Contains("Deeplinking to story77, invalid story."));
    EXPECT_EQ(icons->pressed.size(), 1u);
}

} // namespace
