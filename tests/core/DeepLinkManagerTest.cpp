/*
 * Checks how an incoming address becomes a story name or is refused, and how Bible references are
 * collected from a story's strings and opened on the web. Links enter either through the
 * DeepLinkActivated event or through launchAddress, which a manager reads as it is created.
 * References go from a string table to CurrentDazidReferences, then through a ParentConsentGate to
 * the browser. The browser and the attribution SDK are fakes that record what they receive. Gates,
 * launchAddress and the GameManager state are static, so the fixture resets them around each test.
 */
#include "core/DeepLinkManager.h"
#include "core/GameManager.h"
#include "core/links/ParentConsentGate.h"
#include "core/platform/AttributionFacade.h"
#include "core/platform/PlatformServices.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/GameObject.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;
using References = std::vector<std::pair<std::string, std::string>>;

namespace {

class DeepLinkManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        NotBuilt::Clear();
        ParentConsentGate::ResetForTests();
        PlatformServices::UseBrowser(browser);
        PlatformServices::UseAttribution(attribution);
        // Must be empty before AddComponent below, because a new manager handles a waiting launch
        // address at once and deeplinkURL would no longer start as "[none]".
        DeepLinkManager::launchAddress.clear();
        manager = GameObject::Create("DeepLinks")->AddComponent<DeepLinkManager>();
    }
    void TearDown() override {
        GameManager::currentStoryInt.reset();
        DeepLinkManager::launchAddress.clear();
        PlatformServices::Reset();
        ParentConsentGate::ResetForTests();
        EngineFixture::TearDown();
        GameManager::ResetForTests();
    }
    DeepLinkManager* manager = nullptr;
    std::shared_ptr<testing_support::FakeBrowser> browser = std::make_shared<testing_support::FakeBrowser>();
    std::shared_ptr<testing_support::FakeAttributionSdk> attribution =
        std::make_shared<testing_support::FakeAttributionSdk>();
};

TEST_F(DeepLinkManagerTest, LinksNameAStoryOnlyByALastSegmentContainingStory) {
    struct Case {
        std::string url;
        std::optional<std::string> storyName;
    };
    // The text after the last slash decides, and it is returned whole: "Mystory12" contains
    // "story" and comes back unchanged. The match is case-sensitive, so "Story5" fails. A trailing
    // slash leaves an empty last segment, and "story/x" is judged by "x" alone. Without a slash,
    // as in "story7", the whole text is the segment.
    for (const Case& c :
         {Case{"marivel://open/story5", "story5"}, Case{"https://x.invalid/a/b/Mystory12", "Mystory12"},
          Case{"story7", "story7"}, Case{"marivel://open/home", std::nullopt},
          Case{"marivel://open/Story5", std::nullopt}, Case{"marivel://open/story5/", std::nullopt},
          Case{"", std::nullopt}, Case{"story/x", std::nullopt}}) {
        EXPECT_EQ(DeepLinkManager::StoryNameFromLink(c.url), c.storyName) << c.url;
    }
}

TEST_F(DeepLinkManagerTest, LinksThatAreNoStoryLinksAreLoggedAndIgnored) {
    EXPECT_EQ(manager->deeplinkURL, "[none]");
    testing_support::LogCapture log;
    for (const std::string url : {"marivel://open/home", "marivel://open/Story5"}) {
        DeepLinkManager::DeepLinkActivated().Invoke(url);
        EXPECT_EQ(manager->deeplinkURL, url);
        EXPECT_EQ(log.Count("[DeepLinkManager] Deeplinking: " + url + " is not a valid story link."), 1)
            << url;
    }
    // Gives work that a link might have delayed time to show up before its absence is checked.
    RunSeconds(4);
    EXPECT_TRUE(NotBuilt::Calls().empty()) << "no story icon is pressed";
}

TEST_F(DeepLinkManagerTest, LaunchAddressIsHandledWhenTheManagerIsCreated) {
    DeepLinkManager::launchAddress = "marivel://open/settings";
    testing_support::LogCapture log;
    // The fixture's manager was created while the address was empty, so a second one is needed to
    // see the launch path.
    auto* second = GameObject::Create("DeepLinks2")->AddComponent<DeepLinkManager>();
    EXPECT_EQ(second->deeplinkURL, "marivel://open/settings");
    EXPECT_TRUE(log.Contains("marivel://open/settings is not a valid story link."));
}

TEST_F(DeepLinkManagerTest, ReferencesAreTheKeysAfterTheLastAnswerKey) {
    struct Case {
        engine::json::Json strings;
        References references;
    };
    // Results are (text, key) pairs in the order the table was written. The fourth case depends on
    // that order: sorted keys would put "Answer9" before "answers" and drop it. "answers" counts
    // as an answer key and "Answer9" does not, as the prefix is case-sensitive. With no answer
    // key, every entry is a reference; with nothing after the last one, none is. When two keys
    // share a text, the first key stays.
    const std::vector<Case> cases{
        {{{"k1", "Title"}, {"answer1", "A"}, {"answer2", "B"}, {"r1", "John 3:16"}, {"r2", "Psalm 23"}},
         {{"John 3:16", "r1"}, {"Psalm 23", "r2"}}},
        {{{"john/3/16", "John 3:16"}, {"gen/1/1", "Genesis 1:1"}},
         {{"John 3:16", "john/3/16"}, {"Genesis 1:1", "gen/1/1"}}},
        {{{"r0", "Early"}, {"answer1", "A"}}, {}},
        {{{"answers", "X"}, {"Answer9", "Y"}, {"r1", "Y2"}}, {{"Y", "Answer9"}, {"Y2", "r1"}}},
        {{{"answer1", "A"}, {"r1", "Same"}, {"r2", "Same"}}, {{"Same", "r1"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinkManager::ReferencesOf(c.strings), c.references) << c.strings.dump();
    }
}

TEST_F(DeepLinkManagerTest, DazidReferencesOpenOnTheWebSiteBehindTheGate) {
    EXPECT_EQ(DeepLinkManager::WebDazidAddress("john/3/16"),
              "https://dazid.marivel.invalid/dazid/111/john/3/16");

    GameObject::Create("Attribution")->AddComponent<AttributionFacade>();
    GameManager::currentStoryInt = 9;
    manager->CurrentDazidReferences = {{"John 3:16", "john/3/16"}};
    manager->DoTheThing();
    EXPECT_EQ(attribution->calls,
              std::vector<std::string>{"salvation_plan_tapped(story_id=9, language=_en, af_revenue=0.5)"})
        << "the event goes out when the gate opens";
    ASSERT_EQ(ParentConsentGate::OpenGates().size(), 1u);
    // The gate is open but unanswered, so the address must not have reached the browser yet,
    // although the event has already gone out.
    EXPECT_TRUE(browser->opened.empty());
    ParentConsentGate::OpenGates()[0]->EventAccessGranted.Invoke();
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://dazid.marivel.invalid/dazid/111/john/3/16"});

    // A denied gate runs the error callback and opens nothing; the verse opening sends no event.
    bool failed = false;
    manager->OpenOtherApp("gen/1/1", [&] { failed = true; });
    // back() is the gate opened last, which is the one this call made.
    ParentConsentGate::OpenGates().back()->EventAccessDenied.Invoke();
    EXPECT_TRUE(failed);
    EXPECT_EQ(browser->opened.size(), 1u);
    // Drops the event recorded by DoTheThing above, so that an empty list afterwards speaks for
    // OpenDazidReference alone.
    attribution->calls.clear();
    manager->OpenDazidReference("gen/1/1");
    ParentConsentGate::OpenGates().back()->EventAccessGranted.Invoke();
    EXPECT_TRUE(attribution->calls.empty());
    EXPECT_EQ(browser->opened.back(), "https://dazid.marivel.invalid/dazid/111/gen/1/1");
}

TEST_F(DeepLinkManagerTest, ATapOutsideAStoryDoesNothing) {
    manager->CurrentDazidReferences = {{"A", "a"}};
    // No story number is set here, unlike the test above that sets 9. The reference put in by hand
    // must survive, since collecting would have replaced the list.
    DeepLinkManager::AttemptToHVLink();
    EXPECT_TRUE(NotBuilt::Calls().empty());
    EXPECT_TRUE(ParentConsentGate::OpenGates().empty());
    EXPECT_EQ(manager->CurrentDazidReferences.size(), 1u) << "nothing was collected";
}

} // namespace
