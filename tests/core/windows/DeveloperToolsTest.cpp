/*
 * Exercises the developer panel and the on-screen log. The fixture installs replacement user
 * settings, opens the panel, and finds its rows by entry name so that tests can press them like a
 * user. The panel tests then look at the effect on the scale, the clock, the scene or the log. The
 * log tests build their own text area, write many lines and compare what is shown with what is
 * kept.
 */
#include "core/console/DebugOptionsPanel.h"
#include "core/console/DeveloperLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/FakeUserServices.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace marivel;
using engine::GameObject;

namespace {

class DeveloperToolsTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The replacement settings are installed before the panel opens, so its entries read and
        // write them from the start.
        settings = testing_support::FakeUserSettings::Install();
        panel = DebugOptionsPanel::Open();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The time scale is global and one test changes it, so it goes back to 1 before the base
        // fixture is torn down.
        engine::Time::setTimeScale(1);
        WindowFixture::TearDown();
    }
    // Row objects carry the name of their entry, so renaming an entry breaks the lookups by that
    // name.
    engine::GameObject* Row(const std::string& member) const { return panel->content->FindChild(member); }
    void Press(const std::string& member) { Row(member)->GetComponent<engine::Button>()->Press(); }

    std::shared_ptr<testing_support::FakeUserSettings> settings;
    DebugOptionsPanel* panel = nullptr;
};

TEST_F(DeveloperToolsTest, ThePanelListsTheEntriesByCategoryThenSortValue) {
    std::vector<std::string> rows;
    GameObject* content = panel->content.Get();
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        rows.push_back(content->GetChild(i)->name());
    }
    // Headings are rows too, so the order of categories and of entries inside them is checked in
    // one list.
    EXPECT_EQ(rows, (std::vector<std::string>{"Category DLC", "CheckLocations", "ClearCatalogCache",
                                              "ClearLocalData", "Category Utilities", "ToggleUIScale",
                                              "CreateDB", "OpenAPITestScene", "TimeScale", "ResetTimeScale",
                                              "TriggerException", "ClearStoryAudioFlags", "ShowIntroBanner",
                                              "ToggleDebugTextOverflow", "DebugState"}));
    EXPECT_EQ(DebugOptionsPanel::Open(), panel) << "one panel at a time";
}

TEST_F(DeveloperToolsTest, TheFontToggleScalesThePanelThroughItsCycle) {
    std::vector<float> scales;
    for (int i = 0; i < 5; ++i) {
        Press("ToggleUIScale");
        scales.push_back(panel->panel->transform().localScale().x);
    }
    // Five presses walk through the cycle, which drops from 2.0 to 0.5 and climbs back to 1.0.
    EXPECT_EQ(scales, (std::vector<float>{1.5f, 2.0f, 0.5f, 0.9f, 1.0f}));
}

TEST_F(DeveloperToolsTest, DebugStateIsReadAgainWhenTheOverflowModeFlips) {
    auto* value = Row("DebugState")->FindChild("Value")->GetComponent<engine::Text>();
    EXPECT_EQ(value->text, "Off");
    Press("ToggleDebugTextOverflow");
    // Another row's button changed the setting, so the panel has to refresh this value without
    // being reopened.
    EXPECT_EQ(value->text, "On");
    EXPECT_TRUE(settings->overflow);
}

TEST_F(DeveloperToolsTest, TheTimeScaleFieldRefusesTextThatIsNoNumberOrNegative) {
    auto* field = Row("TimeScale")->FindChild("Field")->GetComponent<engine::InputField>();
    // 2x shows that a number at the start is not enough: the whole text must be numeric. Refused
    // input leaves the scale at 1 and gives a message that tells a negative number from text that
    // is no number.
    for (const char* bad : {"fast", "-1", "", "2x"}) {
        field->onEndEdit.Invoke(bad);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << bad;
        EXPECT_NE(panel->message->text.find(std::string(bad) == "-1" ? "negative" : "not a number"),
                  std::string::npos)
            << bad;
        EXPECT_EQ(field->text(), "1") << "the field shows the scale again";
    }
    field->onEndEdit.Invoke("0.5");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    Press("ResetTimeScale");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DeveloperToolsTest, CreateDBMakesOneMarkerAndTriggerExceptionLogsFromAWorker) {
    Press("CreateDB");
    // The second press must find the marker already in the scene and add no other.
    Press("CreateDB");
    int markers = 0;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        markers += root->name() == DebugOptions::AnalyticsMarkerName ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);

    testing_support::LogCapture log;
    // Shortens the worker's delay to 20 milliseconds. The value is static and outlives this test,
    // so it is set to 5000 again below.
    DebugOptions::triggerExceptionDelayMs = 20;
    Press("TriggerException");
    EXPECT_FALSE(log.Contains("TEST")) << "it waits first";
    // The worker runs on real time, not on engine frames, so the test sleeps and looks again. It
    // gives up after 200 rounds of 10 milliseconds, about 2 seconds.
    for (int i = 0; i < 200 && !log.Contains("TEST"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    DebugOptions::triggerExceptionDelayMs = 5000;
    bool error = false;
    for (const auto& line : log.Lines()) {
        error |= line.level == engine::LogLevel::Error && line.text == "TEST";
    }
    EXPECT_TRUE(error);
}

TEST_F(DeveloperToolsTest, CheckLocationsLogsThePathsAndEveryLocation) {
    testing_support::LogCapture log;
    Press("CheckLocations");
    EXPECT_TRUE(log.Contains("Bundles Checked:\nCaching Paths are as follows:\nPersistent Data Path: " +
                             DataDir().string()));
    EXPECT_TRUE(log.Contains("Cache Path: "));
    EXPECT_TRUE(log.Contains("\nBundle: localizedStrings_app_en, "));
}

TEST_F(DeveloperToolsTest, TheLogAreaShowsTheNewestLinesWhileContentsKeepsThemAll) {
    auto* object = GameObject::Create("Log");
    // Inactive until the text area is assigned, so the log already has its target when it is
    // enabled and writes its first line.
    object->SetActive(false);
    auto* text = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    // Tall enough for every shown line.
    engine::RectOf(text->gameObject())->SetSizeWithCurrentAnchors(1, 100000);
    auto* log = object->AddComponent<DeveloperLog>();
    log->_textArea = text;
    object->SetActive(true);
    for (int i = 0; i < 600; ++i) {
        engine::Log::Info("line " + std::to_string(i));
    }
    std::string shown = text->text;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), static_cast<long>(DeveloperLog::ShownLines));
    // "Enabled successfully." and lines 0 to 99 have scrolled out.
    EXPECT_EQ(shown.find("line 99 >>> "), std::string::npos);
    EXPECT_EQ(shown.rfind("Log line 100 >>> \n", 0), 0u);
    EXPECT_NE(log->Contents().find("Enabled successfully.\nLog line 0 >>> \n"), std::string::npos);
}

} // namespace

namespace {

// The pixels of `text` inside a box of the style's size, as the user sees them when the box
// clips (top-down rows, the box's own coordinates).
std::vector<engine::Rgba8> PixelsInBox(const std::string& text, const engine::TextStyle& style) {
    engine::RenderedText rendered = engine::TextRenderer::Shared().Render(text, style);
    std::vector<engine::Rgba8> pixels;
    for (int y = 0; y < style.boxHeight; ++y) {
        for (int x = 0; x < style.boxWidth; ++x) {
            // Turns a place in the box into a place in the rendered picture by taking away the
            // picture's offset. Text that renders to no picture counts as fully transparent, so
            // the result has the same length either way.
            pixels.push_back(rendered.picture
                                 ? rendered.picture->GetPixel(x - rendered.offsetX, y - rendered.offsetY)
                                 : engine::Rgba8::Transparent());
        }
    }
    return pixels;
}

} // namespace

TEST_F(DeveloperToolsTest, TheLogAreaIsGivenOnlyTheLinesItsRectangleShowsAndLooksTheSame) {
    auto* object = GameObject::Create("Log");
    object->SetActive(false);
    auto* text = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    text->fontSize = 14;
    text->alignment = engine::TextAnchor::LowerLeft;
    // Axis 0 is the width and axis 1 the height, the same 300 by 140 that the style below uses for
    // its box.
    engine::RectOf(text->gameObject())->SetSizeWithCurrentAnchors(0, 300);
    engine::RectOf(text->gameObject())->SetSizeWithCurrentAnchors(1, 140);
    auto* log = object->AddComponent<DeveloperLog>();
    log->_textArea = text;
    object->SetActive(true);
    for (int i = 0; i < 300; ++i) {
        // Every seventh line is long enough to wrap.
        engine::Log::Info("line " + std::to_string(i) + (i % 7 == 0 ? std::string(80, 'w') : std::string()));
    }
    // 140 units of 14-unit rows, and one cut by the top edge.
    EXPECT_EQ(log->LinesForTextArea(), 11u);
    std::string given = text->text;
    EXPECT_EQ(std::count(given.begin(), given.end(), '\n'), 11);
    EXPECT_NE(given.find("Log line 299 >>> \n"), std::string::npos);

    engine::TextStyle style;
    style.family = text->font;
    style.fontSize = 14;
    style.boxWidth = 300;
    style.boxHeight = 140;
    // Bottom alignment matches the text area, so the newest line sits at the lower edge and
    // surplus older lines fall outside the top of the box.
    style.vertical = engine::VerticalAlignment::Bottom;
    auto shown = PixelsInBox(given, style);
    auto all = PixelsInBox(log->ShownText(), style);
    // Two blank pictures would also be equal, so at least one visible pixel is required before the
    // comparison means anything.
    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(), [](engine::Rgba8 p) { return p.a > 0; }));
    EXPECT_TRUE(shown == all);
}
