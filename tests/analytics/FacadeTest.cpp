#include "analytics/Facade.h"
#include "core/AppLinks.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using marivel::analytics::Facade;

namespace {

class FacadeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        Facade::ResetForTests();
        AppLinks::registerActivityLoaders = nullptr;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameManager::ResetForTests();
        Facade::ResetForTests();
    }
    static int StepsUnder(const std::string& key) {
        for (auto& entry : GameManager::pendingStartupObjects().Entries()) {
            if (entry.key == key) {
                return static_cast<int>(entry.objects.size());
            }
        }
        return -1;
    }
    static void SendEveryReport(Facade& facade) {
        analytics::MrvCompleteDetails details;
        details.Name = "Story[storyId].Question[questionId]";
        facade.SubmitImpression(analytics::MrvImpression{});
        facade.OnContentImpression(analytics::MrvContentEvent{});
        facade.OnComplete(details);
    }
};

TEST_F(FacadeTest, ALaterFacadeReplacesTheEarlierOneAndEachRegistersUnderItsTypeName) {
    engine::SceneManager::Register("First", [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    engine::SceneManager::LoadScene("First");
    engine::Ref<Facade> first(engine::GameObject::Create("Analytics")->AddComponent<Facade>());
    EXPECT_EQ(Facade::Instance(), first.Get());
    EXPECT_EQ(StepsUnder("Facade"), 1);
    auto* second = engine::GameObject::Create("Analytics2")->AddComponent<Facade>();
    RunFrames(1);
    EXPECT_EQ(Facade::Instance(), second);
    EXPECT_FALSE(first) << "the earlier facade is destroyed";
}

TEST_F(FacadeTest, ReportsBeforeTheStoreExistsAreDroppedWithoutError) {
    engine::SceneManager::Register("First", [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject::Create("Analytics")->AddComponent<Facade>();
    });
    testing_support::LogCapture log;
    engine::SceneManager::LoadScene("First");
    ASSERT_NE(Facade::Instance(), nullptr);
    SendEveryReport(*Facade::Instance()); // before late start-up
    RunFrames(2);                         // the start-up run, with the facade's late step
    ASSERT_TRUE(GameManager::startupRan);
    EXPECT_FALSE(Facade::HasStore());
    SendEveryReport(*Facade::Instance());
    EXPECT_EQ(log.Count("Analytics: the event store is not built yet; reports are dropped"), 1);
}

TEST_F(FacadeTest, AForegroundNotificationBeforeTheStoreIsRemembered) {
    auto* facade = engine::GameObject::Create("Analytics")->AddComponent<Facade>();
    const std::vector<std::pair<bool, bool>> steps = {{true, false}, {false, true}, {true, true}};
    for (auto [paused, foregrounded] : steps) {
        facade->HandleApplicationPause(paused);
        EXPECT_EQ(facade->hasForegrounded, foregrounded) << "paused=" << paused;
    }
}

} // namespace
