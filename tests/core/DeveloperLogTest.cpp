/*
 * Checks a component that copies engine log lines into a text area while it is enabled. Each line
 * gets its level in front, and enabling and disabling add lines of their own. Lines logged on
 * another thread wait for the next frame before they are shown. The text is kept when the
 * component is switched off and on again.
 */
#include "core/console/DeveloperLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <thread>

using namespace marivel;

namespace {

class DeveloperLogTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = engine::GameObject::Create("Log");
        // Kept inactive so that _textArea can be assigned before the component is first enabled;
        // each test activates it when ready.
        owner->SetActive(false);
        area = engine::GameObject::Create("Area")->AddComponent<engine::Text>();
        // Tall enough for every line these tests log.
        engine::RectOf(area->gameObject())->SetSizeWithCurrentAnchors(1, 1000);
        log = owner->AddComponent<DeveloperLog>();
        log->_textArea = area;
    }
    engine::GameObject* owner = nullptr;
    engine::Text* area = nullptr;
    DeveloperLog* log = nullptr;
};

TEST_F(DeveloperLogTest, MirrorsEachLevelWhileEnabledOnly) {
    owner->SetActive(true);
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    // The "Disabled successfully." line is still written during the switch-off, and the mirror
    // stops after it.
    owner->SetActive(false);
    engine::Log::Info("not mirrored");

    const std::string expected = "Enabled successfully.\n"
                                 "Log hello >>> \n"
                                 "Warning careful >>> \n"
                                 "Error broken >>> \n"
                                 "Disabled successfully.\n";
    EXPECT_EQ(log->Contents(), expected);
    EXPECT_EQ(area->text, expected);

    owner->SetActive(true);
    EXPECT_EQ(area->text, expected + "Enabled successfully.\n") << "the text accumulates across enables";
}

TEST_F(DeveloperLogTest, LinesFromAWorkerShowAtTheNextFrame) {
    owner->SetActive(true);
    std::thread worker([] { engine::Log::Error("TEST"); });
    // Joining first means the line has certainly been logged, so its absence from the area shows
    // that it waits for the frame and is not merely late.
    worker.join();
    EXPECT_EQ(area->text, "Enabled successfully.\n");
    RunFrames(1);
    EXPECT_EQ(area->text, "Enabled successfully.\nError TEST >>> \n");
}

TEST_F(DeveloperLogTest, DestroyedMirrorStopsListening) {
    owner->SetActive(true);
    engine::Destroy(owner);
    // Gives the destruction a frame to complete, so that the log call below comes when the
    // listener must already be gone.
    RunFrames(1);
    engine::Log::Info("after"); // must not reach the freed component
    SUCCEED();
}

} // namespace
